#include "droppanel/core/DropDispatcher.h"

#include "droppanel/core/DropPanelHost.h"
#include "engine/FailureNotices.h"
#include "engine/NameSplit.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"
#include "platform/PathText.h"
#include "platform/Trash.h"
#include "settings/SharedState.h"

#include <cerrno>
#include <cstring>

namespace {

QString folderPart(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isFooterSeparator(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('_') || c == QLatin1Char('-');
}

} // namespace

void FooterExistCheck(const QString &side, const QString &pattern, const QString &base, bool &match,
                      bool &suffix)
{
    const int n = base.size();
    suffix = hasSequenceSuffix(base);
    const int t = suffix ? 3 : 0;
    const bool right = side == QLatin1String("R");
    // 1-based: the character just before (right) or after (left) the footer.
    const int p = right ? n - (pattern.size() + t) : pattern.size() + 1;

    match = false;
    if (p < 1 || p > n)
        return;
    const QChar atP = base.at(p - 1);
    if (atP.isNumber())
        return;
    if (isFooterSeparator(atP)) {
        match = true;
        return;
    }
    if (pattern.isEmpty())
        return;
    if (right)
        match = base.at(p) == pattern.front() && base.at(n - t - 1) == pattern.back();
    else
        match = base.front() == pattern.front() && base.at(pattern.size() - 1) == pattern.back();
}

LongNameError::LongNameError(const QString &text)
    : std::runtime_error(text.toStdString())
{}

QString GetLongFileName(const FileSystem &fs, const QString &path)
{
    if (fs.fileExists(path) || fs.directoryExists(path))
        return path;
    throw LongNameError(QStringLiteral("システム エラー。コード: %1。\r\n%2")
                            .arg(ENOENT)
                            .arg(QString::fromLocal8Bit(std::strerror(ENOENT))));
}

DropDispatcher::DropDispatcher(DropPanelHost &host, const FileSystem &fs, Notifier &notifier,
                               EventPump &pump, const Clock &clock)
    : m_host(host)
    , m_fs(fs)
    , m_notifier(notifier)
    , m_pump(pump, clock)
{}

void DropDispatcher::submit(int area, const QStringList &paths)
{
    submit(area, UriList::ofPaths(paths));
}

void DropDispatcher::submit(int area, const UriList &files)
{
    if (m_closed)
        return;
    m_pending.append({area, files});
    if (m_busy)
        return; // the running loop below takes it in turn
    m_busy = true;
    while (!m_pending.isEmpty())
        handleDrop(m_pending.takeFirst());
    m_busy = false;
}

void DropDispatcher::close()
{
    m_closed = true;
    m_pending.clear();
}

void DropDispatcher::handleDrop(const Drop &drop)
{
    bool closeProperty = false; // once set, stays set for the rest of the drop
    m_pump.startSlice();
    UriList::Reader files(drop.files);
    while (const std::optional<DroppedFile> next = files.next()) {
        const DroppedFile &file = *next;
        QString failure;
        try {
            if (file.readableName)
                handlePath(drop.area, file.path, closeProperty);
            else
                showFailureNotice(drop.area, false);
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        } catch (...) {
            failure = QStringLiteral("Unknown error");
        }
        // An error ends the drop: what was done stays, the rest is not
        // handled, and one box tells why.
        if (!failure.isEmpty()) {
            m_notifier.error(failure);
            return;
        }
        m_pump.stepDone();
    }
}

// What a drop on the area runs; a slot area switched off runs nothing.
DropDispatcher::AreaOperation DropDispatcher::operationOf(int area) const
{
    switch (area) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        if (!m_host.isAreaEnabled(area))
            return AreaOperation::None;
        return m_host.ReMoveCheck(area) ? AreaOperation::RemoveOtherSlotsFooter
                                        : AreaOperation::AddSlotFooter;
    case 7:
        return AreaOperation::CheckProperties;
    case 8:
        return AreaOperation::RemoveTextFooter;
    case 9:
        return AreaOperation::AddTextFooter;
    default:
        return AreaOperation::None;
    }
}

// The operation the area runs reports its failure for a file or folder it
// leaves as it is: one whose name is no UTF-8 text (paths are text
// throughout; such a name can't be looked at, so it counts as a file) or one
// in the trash.
void DropDispatcher::showFailureNotice(int area, bool isFolder)
{
    const int langNum = sharedState().LangNum;
    const bool backup = m_host.isActionChecked(DropPanelHost::BkupMode);
    switch (operationOf(area)) {
    case AreaOperation::AddSlotFooter:
    case AreaOperation::AddTextFooter:
        m_notifier.notice(addingFailureText(langNum, isFolder, backup));
        return;
    case AreaOperation::RemoveOtherSlotsFooter:
        m_notifier.notice(removalFailureText(
            langNum, QLatin1String(isFolder ? (backup ? "2a" : "2b") : (backup ? "1a" : "1b"))));
        return;
    case AreaOperation::RemoveTextFooter:
        m_notifier.notice(removalFailureText(langNum, QString()));
        return;
    case AreaOperation::CheckProperties: // shows nothing of a file it cannot name
    case AreaOperation::None:
        return;
    }
}

void DropDispatcher::handlePath(int area, const QString &droppedPath, bool &closeProperty)
{
    const QString path = folderPart(droppedPath).contains(QLatin1Char('~'))
        ? GetLongFileName(m_fs, droppedPath)
        : droppedPath;

    const AreaOperation operation = operationOf(area);
    // Reading a trashed file's properties changes nothing; renaming it, or
    // copying it beside itself, leaves what the trash can't restore.
    if (operation != AreaOperation::CheckProperties && isInTrash(m_fs, path)) {
        showFailureNotice(area, m_fs.directoryExists(path));
        return;
    }
    switch (operation) {
    case AreaOperation::AddSlotFooter:
        m_host.FileNameTrns1(area, path);
        closeProperty = true;
        break;
    case AreaOperation::RemoveOtherSlotsFooter:
        removeAnotherSlotsFooter(area, path, baseOf(path));
        if (!m_host.isChecked(DropPanelHost::JvCheckBox5))
            closeProperty = true;
        break;
    case AreaOperation::CheckProperties:
        if (!m_fs.directoryExists(FileSystem::LongPathPrefix + path))
            m_host.FilePropertyCheck(path);
        break;
    case AreaOperation::RemoveTextFooter:
        m_host.FileNameTrns2(path);
        if (!m_host.isChecked(DropPanelHost::JvCheckBox6))
            closeProperty = true;
        break;
    case AreaOperation::AddTextFooter:
        m_host.FileNameTrns3(m_host.ftCmbBx2Text(), path);
        closeProperty = true;
        break;
    case AreaOperation::None:
        break;
    }
    if (closeProperty)
        m_host.ClosePropertyWindow();
}

// The slot of area holds a removal entry: the first other slot, in ascending
// order, whose footer the name carries has it removed.
void DropDispatcher::removeAnotherSlotsFooter(int area, const QString &path, const QString &base)
{
    bool removed = false;
    for (int slot = 1; slot <= 5 && !removed; ++slot) {
        if (slot == area)
            continue;
        bool match = false;
        bool suffix = false;
        FooterExistCheck(m_host.slotSideCaption(slot), m_host.slotText(slot), base, match, suffix);
        if (match)
            removed = m_host.FileNameTrns1R(slot, path, suffix);
    }
}

// The quick split before a removal: the registry test alone decides the extension.
QString DropDispatcher::baseOf(const QString &path) const
{
    const QString name = lastPathComponent(path);
    const QString ext = nameExtension(name);
    return m_host.ChkExtRootReg(ext) ? name.chopped(ext.size()) : name;
}

// Adding a footer to the base of one file or folder: the slot footer
// (FileNameTrns1) and the text footer (FileNameTrns3).

#include "engine/RenameEngine.h"

#include "engine/EngineHost.h"
#include "engine/FailureNotices.h"
#include "engine/LongPathRetry.h"
#include "engine/NameSplit.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"
#include "platform/RunTime.h"

#include <QStringBuilder>

#include <algorithm>
#include <optional>

namespace {

// The process-wide short date format, lent to the footer formatting and
// given back on every way out.
class ShortDateFormatLoan
{
public:
    explicit ShortDateFormatLoan(const QString &format)
        : m_saved(RunTime::shortDateFormat())
    {
        RunTime::setShortDateFormat(format);
    }
    ~ShortDateFormatLoan() { RunTime::setShortDateFormat(m_saved); }
    ShortDateFormatLoan(const ShortDateFormatLoan &) = delete;
    ShortDateFormatLoan &operator=(const ShortDateFormatLoan &) = delete;

private:
    QString m_saved;
};

// Position i (from 1) of s; a position beyond the end holds no character.
std::optional<QChar> charAt(const QString &s, int i)
{
    if (i < 1 || i > s.size())
        return std::nullopt;
    return s.at(i - 1);
}

// The digit a character shows; anything but an ASCII digit is a conversion error.
std::optional<int> digitValue(std::optional<QChar> c)
{
    if (!c || c->unicode() < '0' || c->unicode() > '9')
        return std::nullopt;
    return c->unicode() - '0';
}

// The difference of the digits at position i, negatives giving 0.
std::optional<int> digitGain(const QString &footer, const QString &old, int i)
{
    const std::optional<int> newer = digitValue(charAt(footer, i));
    const std::optional<int> older = digitValue(charAt(old, i));
    if (!newer || !older)
        return std::nullopt;
    return std::max(0, *newer - *older);
}

// The length characters at the footer's end of the base (the whole base when shorter).
QString footerEnd(const QString &base, int length, bool right)
{
    return right ? base.right(length) : base.left(length);
}

void cutFooterEnd(QString &base, int length, bool right)
{
    if (right)
        base.chop(length);
    else
        base.remove(0, length);
}

// Attempt A of the same-form update: an older date footer of the same form,
// whose first differing digit is smaller, is taken off.
bool replaceOlderFooter(QString &base, const QString &footer, int separatorLength, bool right)
{
    const QString old = footerEnd(base, footer.size(), right);
    if (base.isEmpty() || !base.back().isNumber())
        return false;
    const int first = right ? separatorLength + 1 : 1;
    const int last = right ? footer.size() : footer.size() - separatorLength;
    for (int i = first; i <= last; ++i) {
        const std::optional<QChar> c = charAt(old, i);
        if (!c || !c->isNumber())
            return false;
    }
    for (int i = 1; i <= footer.size(); ++i) {
        if (charAt(old, i) == charAt(footer, i))
            continue;
        const std::optional<int> gain = digitGain(footer, old, i);
        if (!gain || *gain == 0)
            return false;
        cutFooterEnd(base, old.size(), right);
        return true;
    }
    return false;
}

// Attempt B: the same with a sequence suffix behind a right footer; every
// differing position adds the decimal text of its gain to one number.
bool replaceOlderNumberedFooter(QString &base, const QString &footer, bool right)
{
    if (!hasSequenceSuffix(base))
        return false;
    const QString old = footerEnd(base, right ? footer.size() + 3 : footer.size(), right);
    QString gains;
    for (int i = 1; i <= footer.size(); ++i) {
        if (charAt(old, i) == charAt(footer, i))
            continue;
        const std::optional<int> gain = digitGain(footer, old, i);
        if (!gain)
            return false;
        gains += QString::number(*gain);
    }
    const std::optional<int> total = RunTime::tryStrToInt(gains);
    if (!total || *total <= 0)
        return false;
    cutFooterEnd(base, old.size(), right);
    return true;
}

// Cuts text before an occurrence of footer (ignoring case) within its last
// len(footer) + 3 characters, so a footer repeated further in stays.
void cutTrailingFooter(QString &text, const QString &footer)
{
    if (footer.isEmpty())
        return;
    const QString tail = text.right(footer.size() + 3);
    const int at = RunTime::pos(RunTime::upperCase(footer), RunTime::upperCase(tail));
    if (at > 0)
        text.truncate(text.size() - tail.size() + at - 1);
}

// The duplicate guard: a footer already at that end of the base goes first.
void removeDuplicateFooter(QString &base, const QString &footer, bool right)
{
    if (footer.isEmpty())
        return;
    if (right) {
        cutTrailingFooter(base, footer);
        return;
    }
    if (!RunTime::containsText(base.left(footer.size()), footer))
        return;
    const bool numbered = hasSequenceSuffixShort(base);
    base.remove(0, footer.size());
    if (numbered)
        base.chop(3);
}

// The full new path, with an optional sequence suffix: it follows the new base
// and precedes the extension, or follows the whole name of a folder whose
// extension is a number.
QString composeName(const NameParts &parts, const QString &footer, bool right, bool numericFolder,
                    const QString &suffix = QString())
{
    // Built in one piece (%): each file of a drop is named this way.
    if (numericFolder)
        return right ? parts.pathPart % parts.base % parts.ext % footer % suffix
                     : parts.pathPart % footer % parts.base % parts.ext % suffix;
    return right ? parts.pathPart % parts.base % footer % suffix % parts.ext
                 : parts.pathPart % footer % parts.base % suffix % parts.ext;
}

// Rename mode, file. Never replaces anything unless overwrite is on, and then
// in one step, so nothing written to the file meanwhile is lost.
bool renameFile(FileSystem &fs, const QString &Old, const QString &New, bool overwrite)
{
    if (sameButForCase(Old, New))
        return true;
    const FileSystem::Move moved = Retried::move(fs, Old, New);
    if (moved != FileSystem::Move::Taken)
        return moved == FileSystem::Move::Done;
    return overwrite && Retried::moveReplace(fs, Old, New);
}

// Rename mode, folder: the overwrite option does not apply; an existing target fails.
bool renameFolder(FileSystem &fs, const QString &Old, const QString &New)
{
    if (sameButForCase(Old, New))
        return true;
    return Retried::move(fs, Old, New) == FileSystem::Move::Done;
}

} // namespace

void RenameEngine::FileNameTrns1(int slot, const QString &Old_FileNameStr)
{
    const QString entry = m_host.slotEntry(slot);
    const bool isFolder = isFolderPath(m_fs, Old_FileNameStr);
    NameParts parts = splitName(Old_FileNameStr, m_registry);
    QString footer;
    {
        const bool datePattern = isDatePattern(entry);
        std::optional<ShortDateFormatLoan> loan;
        if (datePattern) {
            loan.emplace(entry);
            try {
                footer = RunTime::dateToStr(m_clock.now());
            } catch (const RunTime::ConvertError &) {
                footer.clear();
            }
        } else {
            footer = entry;
        }

        QorRMode = m_host.slotSideCaption(slot) == QLatin1String("R");
        const QString separator = QorRMode ? m_host.dlmtStrR() : m_host.dlmtStrL();
        footer = QorRMode ? separator + footer : footer + separator;

        if (datePattern && m_host.isChecked(EngineHost::JvCheckBox8)
            && !replaceOlderFooter(parts.base, footer, separator.size(), QorRMode))
            replaceOlderNumberedFooter(parts.base, footer, QorRMode);
    }
    addFooter(parts, isFolder, footer, QorRMode, EngineHost::JvCheckBox1, EngineHost::JvCheckBox2);
}

void RenameEngine::FileNameTrns3(const QString &FTCmbStr, const QString &Old_FileNameStr)
{
    const bool isFolder = isFolderPath(m_fs, Old_FileNameStr);
    const NameParts parts = splitName(Old_FileNameStr, m_registry);
    const bool right = m_host.ftRMode();
    addFooter(parts, isFolder, FTCmbStr, right, EngineHost::JvCheckBox3, EngineHost::JvCheckBox4);
}

void RenameEngine::addFooter(NameParts parts, bool isFolder, const QString &footer, bool right,
                             EngineHost::Box backupBox, EngineHost::Box overwriteBox)
{
    const QString Old = parts.pathPart + parts.name;
    removeDuplicateFooter(parts.base, footer, right);

    const bool numericFolder = isFolder && CheckCharClass(0, parts.ext.mid(1));
    if (numericFolder && right)
        cutTrailingFooter(parts.ext, footer);

    const bool backup = m_host.isChecked(backupBox);
    const int lang = m_host.langNum();
    const QString New = composeName(parts, footer, right, numericFolder);
    const QString newName = New.mid(parts.pathPart.size());
    if (newName != parts.name && !isSingleName(newName)) {
        m_notifier.notice(addingFailureText(lang, isFolder, backup));
        return;
    }

    if (backup)
        backupCopy(Old, parts, isFolder, numericFolder, footer, right, backupBox);
    else if (isFolder ? !renameFolder(m_fs, Old, New)
                      : !renameFile(m_fs, Old, New, m_host.isChecked(overwriteBox)))
        m_notifier.notice(addingFailureText(lang, isFolder, false));
}

void RenameEngine::backupCopy(const QString &Old, const NameParts &parts, bool isFolder,
                              bool numericFolder, const QString &footer, bool right,
                              EngineHost::Box backupBox)
{
    using FolderCreation = FileSystem::FolderCreation;
    bool failed = false;
    QString candidate = composeName(parts, footer, right, numericFolder);
    for (int n = 1;; ++n) {
        // No look before the copy or the folder's creation: anything standing
        // at the name, of either kind, a dangling link too, or made there by
        // another program a moment ago, is refused by the creation itself and
        // sends the search on to the next number.
        bool taken = false;
        if (sameButForCase(candidate, Old)) {
            // The dropped item's own name but for case: a disk that ignores
            // case (a USB stick, a shared drive) would hold the two as one.
            taken = true;
        } else if (!isFolder) {
            const FileSystem::Copy copied = m_host.isChecked(backupBox)
                ? Retried::copyNoReplace(m_fs, Old, candidate, m_pump.stepCallback())
                : FileSystem::Copy::Failed;
            taken = copied == FileSystem::Copy::Taken;
            failed = copied == FileSystem::Copy::Failed;
        } else {
            // Only a folder made here is filled, and only it is taken back after a stop.
            const FolderCreation made = Retried::makeFolder(m_fs, candidate);
            taken = made == FolderCreation::Exists;
            failed = made == FolderCreation::Failed;
            if (made == FolderCreation::Created)
                CopyFolderTree(Old, candidate);
        }
        if (taken && n == 100)
            failed = true;
        m_pump.stepDone();
        if (!taken || n == 100)
            break;
        candidate = composeName(parts, footer, right, numericFolder, sequenceSuffix(n));
    }

    if (failed)
        m_notifier.notice(addingFailureText(m_host.langNum(), isFolder, true));
}

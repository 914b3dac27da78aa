// The two removal operations: a date footer written with a footer slot's
// pattern, and a text footer recognised by its characters or a custom text.

#include "engine/RenameEngine.h"

#include "engine/EngineHost.h"
#include "engine/FailureNotices.h"
#include "engine/LongPathRetry.h"
#include "engine/NameSplit.h"
#include "platform/Clock.h"
#include "platform/ExtensionRegistry.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"
#include "platform/RunTime.h"

#include <algorithm>
#include <exception>

namespace {

// The characters at 1-based positions first..last, clamped to the text.
QString chars(const QString &s, int first, int last)
{
    first = std::max(first, 1);
    last = std::min(last, int(s.size()));
    return first > last ? QString() : s.mid(first - 1, last - first + 1);
}

QString firstChars(const QString &s, int count)
{
    return chars(s, 1, count);
}

QString lastChars(const QString &s, int count)
{
    return chars(s, int(s.size()) - count + 1, int(s.size()));
}

// Merges the folder source into the existing folder target, replacing files
// of the same name. Each entry leaves the source as soon as it is in the
// target, then the emptied folders go; whatever another program saves into
// the source meanwhile is never deleted unseen but stays there. A link in
// the target's place is a taken name, never written through. False when
// anything stayed.
bool mergeFolder(FileSystem &fs, const QString &source, const QString &target)
{
    if (fs.isLink(target))
        return false;
    bool complete = true;
    const auto visit = [&](const FileSystem::Entry &entry) {
        const QString from = source + QLatin1Char('/') + entry.name;
        const QString to = target + QLatin1Char('/') + entry.name;
        if (Retried::move(fs, from, to) == FileSystem::Move::Done)
            return true;
        // A file replaces its namesake in one step; only where the two folders
        // lie on different file systems is it copied, then deleted.
        const bool moved = entry.isFolder
            ? Retried::directoryExists(fs, to) && mergeFolder(fs, from, to)
            : Retried::moveReplace(fs, from, to)
                || (Retried::copyFile(fs, from, to, false, {}) && Retried::deleteFile(fs, from));
        complete = complete && moved;
        return true;
    };
    const bool listed = fs.forEachEntry(source, visit)
        || fs.forEachEntry(FileSystem::LongPathPrefix + source, visit);
    return listed && complete && Retried::removeEmptyFolder(fs, source);
}

// How many characters before a right footer (after a left one) go with it:
// the separator when it stands there; otherwise the one character next to the
// footer (an earlier separator, a dot), unless it is a letter or digit of the
// name, which stays as when the footer carries no separator, e.g. a pattern
// such as "(yyyymmdd)". Half of a character beyond the first plane counts as
// a letter.
int separatorLength(const QString &separatorPlace, QChar next, const QString &separator)
{
    if (separator.isEmpty())
        return 0;
    if (separatorPlace == separator)
        return int(separator.size());
    return next.isLetterOrNumber() || next.isSurrogate() ? 0 : 1;
}

// The new base after a removal: the footer and its separator go.
QString baseWithoutDateFooter(const QString &base, int footerLength, const QString &separator,
                              bool right, bool suffix)
{
    const int b = base.size();
    const int sep = separator.size();
    const int suffixLength = suffix ? 3 : 0;
    if (right) {
        const int footerStart = b - suffixLength - footerLength + 1;
        if (footerStart <= 1)
            return QString();
        const int cut =
            separatorLength(chars(base, std::max(1, footerStart - sep), footerStart - 1),
                            base.at(footerStart - 2), separator);
        return firstChars(base, footerStart - 1 - cut);
    }
    if (footerLength >= b - suffixLength)
        return QString();
    const int cut = separatorLength(chars(base, footerLength + 1, footerLength + sep),
                                    base.at(footerLength), separator);
    return chars(base, footerLength + cut + 1, b - suffixLength);
}

} // namespace

bool RenameEngine::FileNameTrns1R(int slot, const QString &Old_FileNameStr, bool TilFlg)
{
    const QString pattern = m_host.slotEntry(slot);
    const NameParts parts = splitName(Old_FileNameStr, m_registry);
    const bool isFolder = isFolderPath(m_fs, Old_FileNameStr);
    const int b = parts.base.size();
    const int l = pattern.size();
    if (!(l < b))
        return false;

    const bool right = m_host.slotSideCaption(slot) == QLatin1String("R");
    QorRMode = right;

    QString candidate;
    if (right && TilFlg)
        candidate = chars(parts.base, b - l - 2, b - 3);
    else if (right)
        candidate = lastChars(parts.base, l);
    else
        candidate = firstChars(parts.base, l);

    const bool inClass = CheckCharClass(1, candidate);
    bool isDate = false;
    RunTime::setShortDateFormat(pattern);
    try {
        RunTime::strToDate(candidate, m_clock.now().date());
        isDate = true;
    } catch (const std::exception &) {
        // Not a date under the pattern: no footer of this slot.
    }
    RunTime::setShortDateFormat(QStringLiteral("yyyy/mm/DD"));
    if (!inClass || !isDate)
        return false;

    const QString separator = right ? m_host.dlmtStrR() : m_host.dlmtStrL();
    const QString newName =
        baseWithoutDateFooter(parts.base, l, separator, right, TilFlg) + parts.ext;
    const QString newPath = parts.pathPart + newName;

    const bool backup = m_host.isChecked(EngineHost::JvCheckBox1);
    const bool overwrite = m_host.isChecked(EngineHost::JvCheckBox2);
    const int lang = m_host.langNum();
    auto fail = [&](const char *code) {
        m_notifier.notice(removalFailureText(lang, QString::fromLatin1(code)));
    };

    if (!isSingleName(newName)) {
        fail(isFolder ? (backup ? "2a" : "2b") : (backup ? "1a" : "1b"));
        return false;
    }

    if (!isFolder && backup) {
        if (!Retried::copyFile(m_fs, Old_FileNameStr, newPath, !overwrite, m_pump.stepCallback())) {
            fail("1a");
            return false;
        }
    } else if (!isFolder) {
        const FileSystem::Move moved = Retried::move(m_fs, Old_FileNameStr, newPath);
        if (moved != FileSystem::Move::Done
            && (moved == FileSystem::Move::Failed || !overwrite
                || !Retried::moveReplace(m_fs, Old_FileNameStr, newPath))) {
            fail("1b");
            return false;
        }
    } else if (backup) {
        // Without the overwrite option the copy makes its folder itself: one
        // already there, even one made a moment ago, is never merged into.
        if (!Retried::copyTree(m_fs, Old_FileNameStr, newPath, !overwrite, m_pump.stepCallback())) {
            fail("2a");
            return false;
        }
    } else if (const FileSystem::Move moved = Retried::move(m_fs, Old_FileNameStr, newPath);
               moved != FileSystem::Move::Done) {
        if (moved == FileSystem::Move::Failed || !overwrite
            || !Retried::directoryExists(m_fs, newPath)) {
            fail("2b");
            return false;
        }
        if (!mergeFolder(m_fs, Old_FileNameStr, newPath)) {
            fail("2c");
            return false;
        }
    }

    if (!isFolder && m_host.isChecked(EngineHost::JvCheckBox5))
        m_host.filePropertyCheck(newPath);
    return true;
}

void RenameEngine::FileNameTrns2(const QString &Old_FileNameStr)
{
    const int lang = m_host.langNum();
    auto fail = [&] { m_notifier.notice(removalFailureText(lang, QString())); };

    // A count that is no number (no item chosen, for one) is no failure of
    // this file: the conversion error ends the whole drop.
    const QString countItem = m_host.ftCmbBx1Text();
    const std::optional<int> count = RunTime::tryStrToInt(countItem);
    if (!count)
        throw RunTime::ConvertError(RunTime::notAnIntegerText(countItem, lang != 0).toStdString());
    const int n = *count;
    const NameParts parts = splitName(Old_FileNameStr, m_registry);
    const bool isFolder = isFolderPath(m_fs, Old_FileNameStr);
    QString base = parts.base;
    const int b = base.size();
    if (!(n < b))
        return;

    const bool right = !m_host.isChecked(EngineHost::JvCheckBox7);
    QString candidate;
    bool suffix = false;
    if (right) {
        candidate = lastChars(base, n);
        if (n >= 3 && m_host.isChecked(EngineHost::FldChkBx9) && hasSequenceSuffix(base)) {
            candidate = lastChars(base, n + 3);
            suffix = true;
        }
    } else {
        candidate = firstChars(base, n);
        const bool shortSuffix =
            b == 2 && base.at(0) == u'~' && base.at(1) >= u'0' && base.at(1) <= u'9';
        if (hasSequenceSuffix(base) || shortSuffix) {
            base.chop(std::min(3, b));
            suffix = true;
        }
    }

    const int recognition = m_host.radioGroup1Index();
    const bool recognised = recognition == 3
        ? candidate == m_host.spFtCmbBx1Text()
        : recognition >= 0 && recognition <= 2 && CheckCharClass(recognition, candidate);
    if (!recognised || m_host.listBox1Items().contains(candidate))
        return;

    QString newBase;
    if (!right)
        newBase = chars(base, n + 1, int(base.size()));
    else
        newBase = firstChars(base, b - n - (suffix ? 3 : 0));
    const QString newName = newBase + parts.ext;
    const QString newPath = parts.pathPart + newName;
    if (!isSingleName(newName)) {
        fail();
        return;
    }

    const bool overwrite = m_host.isChecked(EngineHost::JvCheckBox4);
    if (!isFolder && m_host.isChecked(EngineHost::JvCheckBox3)) {
        if (!Retried::copyFile(m_fs, Old_FileNameStr, newPath, !overwrite, m_pump.stepCallback())) {
            fail();
            return;
        }
    } else if (const FileSystem::Move moved = Retried::move(m_fs, Old_FileNameStr, newPath);
               moved != FileSystem::Move::Done) {
        // A folder is never merged into another one here.
        if (moved == FileSystem::Move::Failed || isFolder || !overwrite
            || !Retried::moveReplace(m_fs, Old_FileNameStr, newPath)) {
            fail();
            return;
        }
    }

    if (!isFolder && m_host.isChecked(EngineHost::JvCheckBox6))
        m_host.filePropertyCheck(newPath);
}

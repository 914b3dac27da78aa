/*
 * Splits a path into its folder part, base and extension, and supplies the text tests that the
 * footer operations share: character classes, word checks on slot text, the "~NN" sequence suffix
 * and the test that a new name is one path component. The word checks keep their last text and
 * answer per thread, so a drop that asks about the same slot text for every file upper-cases it
 * only once.
 */
#include "engine/NameSplit.h"

#include "engine/LongPathRetry.h"
#include "platform/ExtensionRegistry.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"
#include "platform/RunTime.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

NameParts splitName(const QString &path, const ExtensionRegistry &registry)
{
    NameParts parts;
    parts.name = lastPathComponent(path);
    // pathPart is the text before the name, so pathPart + name gives the path back.
    parts.pathPart = path.left(path.size() - parts.name.size());

    const QString candidate = nameExtension(parts.name);
    // Only ASCII letters and digits after the dot make an extension; anything
    // else never reaches the registry.
    if (CheckCharClass(3, candidate.mid(1)) && ChkExtRootReg(registry, candidate)) {
        // With ".txt" as candidate and the registry accepting it, "a.txt" splits into base "a" and
        // ext ".txt". An empty or dot-only candidate fails the class test, and the whole name
        // becomes the base.
        parts.ext = candidate;
        parts.base = parts.name.chopped(candidate.size());
    } else {
        parts.base = parts.name;
    }
    return parts;
}

bool sameButForCase(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isFolderPath(const FileSystem &fs, const QString &path)
{
    return Retried::directoryExists(fs, path);
}

namespace {

bool inCharClass(int charClass, char16_t c)
{
    const bool digit = c >= u'0' && c <= u'9';
    switch (charClass) {
    case 0:
        return digit;
    case 1:
        // Printable ASCII without letters: space to '@', '[' to '`', and '{' to '~'.
        return (c >= 0x20 && c <= 0x40) || (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
    case 2:
        return c >= 0x20 && c <= 0x7E;
    default:
        return digit || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
    }
}

} // namespace

bool CheckCharClass(int charClass, const QString &text)
{
    // Empty text and an unknown class both answer false, so an empty candidate never counts as a
    // footer.
    if (text.isEmpty() || charClass < 0 || charClass > 3)
        return false;
    for (const QChar c : text) {
        if (!inCharClass(charClass, c.unicode()))
            return false;
    }
    return true;
}

bool ChkExtRootReg(const ExtensionRegistry &registry, const QString &ext)
{
    return ext.isEmpty() || registry.isRegistered(ext);
}

namespace {

// The words are given in upper case. A drop asks this of the same slot text
// for every file, so the last text asked about keeps its answer.
class WordCheck
{
public:
    explicit WordCheck(std::initializer_list<QStringView> upperWords)
        : m_upperWords(upperWords)
    {}

    bool containsAny(const QString &text)
    {
        if (text.isEmpty())
            return false;
        // Only a text that differs from the last one asked is searched again. The cached answer
        // stays valid because the word list is fixed at construction.
        if (text != m_lastText) {
            const QString upperText = RunTime::upperCase(text);
            m_lastAnswer = std::any_of(m_upperWords.begin(), m_upperWords.end(),
                                       [&](QStringView word) { return upperText.contains(word); });
            m_lastText = text;
        }
        return m_lastAnswer;
    }

private:
    std::vector<QStringView> m_upperWords;
    QString m_lastText;
    bool m_lastAnswer = false;
};

} // namespace

bool ReMoveCheck(const QString &slotText)
{
    thread_local WordCheck check{u"なし", u"削除", u"除去", u"外す", u"NONE", u"REMOV", u"DEL"};
    return check.containsAny(slotText);
}

bool isDatePattern(const QString &entry)
{
    thread_local WordCheck check{u"YY", u"MM", u"DD", u"HH", u"NN", u"SS"};
    return check.containsAny(entry);
}

bool hasSequenceSuffixShort(const QString &base)
{
    return base.size() >= 3 && base.at(base.size() - 3) == QLatin1Char('~');
}

bool hasSequenceSuffix(const QString &base)
{
    // "photo~07" qualifies, with '~' third from the end and "07" converting; "ab~cd" fails the
    // conversion.
    return hasSequenceSuffixShort(base) && RunTime::tryStrToInt(base.right(2)).has_value();
}

QString sequenceSuffix(int n)
{
    // Zero-padded to two digits, so 7 gives "~07".
    return QString::asprintf("~%2.2d", n);
}

bool isSingleName(const QString &name)
{
    // Only emptiness, "." and "..", a '/' and a NUL are rejected here.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0'));
}

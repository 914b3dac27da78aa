#include "settings/ProfileDocument.h"

#include "platform/RunTime.h"
#include "settings/SettingsFileRead.h"

#include <QStringDecoder>

namespace {

const QByteArray Utf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimBlanks(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

// QString::fromUtf8 drops a leading U+FEFF; in a name or a value it is a
// character like any other (the file's own byte-order mark is taken off before).
QString fromUtf8(const QByteArray &text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(text);
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// A value in matching quotes loses them on reading, as the original
// functions did; that is also how values with outer blanks survive.
QString unquote(const QString &value)
{
    if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool blankAtAnEnd(const QString &text)
{
    return !text.isEmpty()
        && (text.front() == QLatin1Char(' ') || text.front() == QLatin1Char('\t')
            || text.back() == QLatin1Char(' ') || text.back() == QLatin1Char('\t'));
}

QString quoteIfNeeded(const QString &value)
{
    if (blankAtAnEnd(value) || unquote(value) != value)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// A name the reader finds again exactly as it was written.
bool readableName(const QString &name)
{
    return !name.isEmpty() && !blankAtAnEnd(name) && !holdsLineBreak(name);
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProfileDocument ProfileDocument::load(const QString &path)
{
    const RegularFileRead read = readSettingsFile(path);
    if (read.status != RegularFileRead::Read) {
        ProfileDocument empty;
        empty.m_fileStatus = read.status;
        return empty;
    }
    return fromBytes(read.bytes);
}

ProfileDocument ProfileDocument::fromBytes(const QByteArray &input)
{
    ProfileDocument doc;
    QByteArray bytes = input;
    if (bytes.startsWith(Utf8Bom)) {
        doc.m_bom = Utf8Bom;
        bytes.remove(0, Utf8Bom.size());
    }
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype stop = start;
        while (stop < bytes.size() && bytes.at(stop) != '\n' && bytes.at(stop) != '\r')
            ++stop;
        qsizetype next = stop;
        if (next < bytes.size() && bytes.at(next) == '\r')
            ++next;
        if (next < bytes.size() && bytes.at(next) == '\n'
            && (next == stop || bytes.at(stop) == '\r'))
            ++next;
        doc.m_lines.append(parseLine(bytes.mid(start, stop - start), bytes.mid(stop, next - stop)));
        start = next;
    }
    return doc;
}

ProfileDocument::Line ProfileDocument::parseLine(const QByteArray &text, const QByteArray &end)
{
    Line line;
    line.text = text;
    line.end = end;
    const QByteArray trimmed = trimBlanks(text);
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        line.kind = Line::Section;
        line.name = fromUtf8(trimBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1)));
    } else if (!trimmed.startsWith(';')) {
        const qsizetype equals = trimmed.indexOf('=');
        if (equals > 0) {
            line.kind = Line::Entry;
            line.name = fromUtf8(trimBlanks(trimmed.left(equals)));
            line.value = trimBlanks(trimmed.mid(equals + 1));
        }
    }
    return line;
}

qsizetype ProfileDocument::findSection(const QString &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_lines.at(i).kind == Line::Section && sameName(m_lines.at(i).name, section))
            return i;
    }
    return -1;
}

// The first entry named key after the section line, or -1; lastEntry gets the
// last line of the section that holds an entry (the section line when none).
qsizetype ProfileDocument::findKey(qsizetype sectionLine, const QString &key,
                                   qsizetype *lastEntry) const
{
    qsizetype last = sectionLine;
    for (qsizetype i = sectionLine + 1; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Line::Section)
            break;
        if (line.kind != Line::Entry)
            continue;
        if (sameName(line.name, key))
            return i;
        last = i;
    }
    if (lastEntry)
        *lastEntry = last;
    return -1;
}

const QByteArray *ProfileDocument::rawValue(const QString &section, const QString &key) const
{
    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0)
        return nullptr;
    const qsizetype keyLine = findKey(sectionLine, key);
    return keyLine < 0 ? nullptr : &m_lines.at(keyLine).value;
}

QString ProfileDocument::readString(const QString &section, const QString &key,
                                    const QString &defaultValue) const
{
    const QByteArray *raw = rawValue(section, key);
    if (!raw)
        return defaultValue;
    return unquote(fromUtf8(*raw)).left(MaxValueLength);
}

int ProfileDocument::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QByteArray *raw = rawValue(section, key);
    if (!raw)
        return defaultValue;
    const QString text = unquote(fromUtf8(*raw));
    if (text.isEmpty())
        return defaultValue;
    return RunTime::tryStrToInt(text).value_or(defaultValue);
}

bool ProfileDocument::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool ProfileDocument::setString(const QString &section, const QString &key, const QString &value)
{
    if (!readableName(section) || section.contains(QLatin1Char(']')) || !readableName(key)
        || key.startsWith(QLatin1Char('[')) || key.startsWith(QLatin1Char(';'))
        || key.contains(QLatin1Char('=')) || holdsLineBreak(value))
        return false;

    const QByteArray lineEnd = m_lines.isEmpty() || m_lines.first().end.isEmpty()
        ? QByteArrayLiteral("\n")
        : m_lines.first().end;
    const Line entry = parseLine(key.toUtf8() + '=' + quoteIfNeeded(value).toUtf8(), lineEnd);

    const qsizetype sectionLine = findSection(section);
    if (sectionLine < 0) {
        if (!m_lines.isEmpty() && m_lines.last().end.isEmpty())
            m_lines.last().end = lineEnd;
        m_lines.append(parseLine('[' + section.toUtf8() + ']', lineEnd));
        m_lines.append(entry);
        return true;
    }
    qsizetype lastEntry = sectionLine;
    const qsizetype keyLine = findKey(sectionLine, key, &lastEntry);
    if (keyLine >= 0) {
        const QByteArray keptEnd = m_lines.at(keyLine).end;
        m_lines[keyLine] = entry;
        m_lines[keyLine].end = keptEnd;
    } else {
        if (m_lines.at(lastEntry).end.isEmpty())
            m_lines[lastEntry].end = lineEnd;
        m_lines.insert(lastEntry + 1, entry);
    }
    return true;
}

bool ProfileDocument::setInteger(const QString &section, const QString &key, int value)
{
    return setString(section, key, QString::number(value));
}

bool ProfileDocument::setBool(const QString &section, const QString &key, bool value)
{
    return setString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray ProfileDocument::bytes() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines)
        out += line.text + line.end;
    return out;
}

#include "settings/ProfileFile.h"

#include "settings/AtomicWrite.h"
#include "platform/RunTime.h"

#include <QFile>
#include <QList>

#include <optional>

ProfileWriteError::ProfileWriteError(const QString &path)
    : std::runtime_error(path.toStdString() + " に書き込めません")
    , m_path(path)
{
}

QString ProfileWriteError::text() const
{
    return QStringLiteral("%1 に書き込めません").arg(m_path);
}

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

QString quoteIfNeeded(const QString &value)
{
    const bool outerBlank = !value.isEmpty()
        && (value.front() == QLatin1Char(' ') || value.front() == QLatin1Char('\t')
            || value.back() == QLatin1Char(' ') || value.back() == QLatin1Char('\t'));
    if (outerBlank || unquote(value) != value)
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

// One line of the file, kept as raw bytes so that rewriting the file
// reproduces every line we don't touch exactly.
struct Line
{
    QByteArray text; // without the line end
    QByteArray end;  // "\r\n", "\n", "\r" or empty for a last line without one

    enum Kind { Other, Section, Entry };
    Kind kind = Other;
    QString name;     // the section's or the key's name
    QByteArray value; // an entry's value, blanks around it removed
};

Line parseLine(const QByteArray &text, const QByteArray &end)
{
    Line line;
    line.text = text;
    line.end = end;
    const QByteArray trimmed = trimBlanks(text);
    if (trimmed.startsWith('[')) {
        const qsizetype close = trimmed.indexOf(']');
        line.kind = Line::Section;
        line.name = QString::fromUtf8(trimBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1)));
    } else if (!trimmed.startsWith(';')) {
        const qsizetype equals = trimmed.indexOf('=');
        if (equals > 0) {
            line.kind = Line::Entry;
            line.name = QString::fromUtf8(trimBlanks(trimmed.left(equals)));
            line.value = trimBlanks(trimmed.mid(equals + 1));
        }
    }
    return line;
}

struct Document
{
    QByteArray bom;
    QList<Line> lines;
};

Document parse(QByteArray bytes)
{
    Document doc;
    if (bytes.startsWith(Utf8Bom)) {
        doc.bom = Utf8Bom;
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
        if (next < bytes.size() && bytes.at(next) == '\n' && (next == stop || bytes.at(stop) == '\r'))
            ++next;
        doc.lines.append(parseLine(bytes.mid(start, stop - start), bytes.mid(stop, next - stop)));
        start = next;
    }
    return doc;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

qsizetype findSection(const Document &doc, const QString &section)
{
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        if (doc.lines.at(i).kind == Line::Section && sameName(doc.lines.at(i).name, section))
            return i;
    }
    return -1;
}

// The first entry named key after the section line, or -1; lastEntry gets the
// last line of the section that holds an entry (the section line when none).
qsizetype findKey(const Document &doc, qsizetype sectionLine, const QString &key, qsizetype *lastEntry = nullptr)
{
    qsizetype last = sectionLine;
    for (qsizetype i = sectionLine + 1; i < doc.lines.size(); ++i) {
        const Line &line = doc.lines.at(i);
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

enum class FileState { Missing, Unreadable, Read };

FileState readFile(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.exists())
        return FileState::Missing;
    if (!file.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    *bytes = file.readAll();
    return file.error() == QFileDevice::NoError ? FileState::Read : FileState::Unreadable;
}

std::optional<QByteArray> rawValue(const QString &path, const QString &section, const QString &key)
{
    QByteArray bytes;
    if (readFile(path, &bytes) != FileState::Read)
        return std::nullopt;
    const Document doc = parse(bytes);
    const qsizetype sectionLine = findSection(doc, section);
    if (sectionLine < 0)
        return std::nullopt;
    const qsizetype keyLine = findKey(doc, sectionLine, key);
    if (keyLine < 0)
        return std::nullopt;
    return doc.lines.at(keyLine).value;
}

bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

ProfileFile::ProfileFile(const QString &path)
    : m_path(path)
{
}

QString ProfileFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const std::optional<QByteArray> raw = rawValue(m_path, section, key);
    if (!raw)
        return defaultValue;
    return unquote(QString::fromUtf8(*raw)).left(MaxValueLength);
}

int ProfileFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QByteArray> raw = rawValue(m_path, section, key);
    if (!raw)
        return defaultValue;
    const QString text = unquote(QString::fromUtf8(*raw));
    if (text.isEmpty())
        return defaultValue;
    return RunTime::tryStrToInt(text).value_or(defaultValue);
}

bool ProfileFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void ProfileFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    if (holdsLineBreak(section) || holdsLineBreak(key) || holdsLineBreak(value)
        || key.contains(QLatin1Char('=')) || section.contains(QLatin1Char(']')))
        throw ProfileWriteError(m_path);

    QByteArray bytes;
    // Rewriting a file we could not read would throw its contents away.
    if (readFile(m_path, &bytes) == FileState::Unreadable)
        throw ProfileWriteError(m_path);
    Document doc = parse(bytes);

    const QByteArray lineEnd = doc.lines.isEmpty() || doc.lines.first().end.isEmpty()
        ? QByteArrayLiteral("\n")
        : doc.lines.first().end;
    const Line entry = parseLine(key.toUtf8() + '=' + quoteIfNeeded(value).toUtf8(), lineEnd);

    const qsizetype sectionLine = findSection(doc, section);
    if (sectionLine < 0) {
        if (!doc.lines.isEmpty() && doc.lines.last().end.isEmpty())
            doc.lines.last().end = lineEnd;
        doc.lines.append(parseLine('[' + section.toUtf8() + ']', lineEnd));
        doc.lines.append(entry);
    } else {
        qsizetype lastEntry = sectionLine;
        const qsizetype keyLine = findKey(doc, sectionLine, key, &lastEntry);
        if (keyLine >= 0) {
            const QByteArray keptEnd = doc.lines.at(keyLine).end;
            doc.lines[keyLine] = entry;
            doc.lines[keyLine].end = keptEnd;
        } else {
            if (doc.lines.at(lastEntry).end.isEmpty())
                doc.lines[lastEntry].end = lineEnd;
            doc.lines.insert(lastEntry + 1, entry);
        }
    }

    QByteArray out = doc.bom;
    for (const Line &line : std::as_const(doc.lines))
        out += line.text + line.end;
    if (!writeFileAtomically(m_path, out))
        throw ProfileWriteError(m_path);
}

void ProfileFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void ProfileFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// A settings file with fuzzed contents, section, key and value: reading never
// fails, a written value reads back the same, and every other line of the
// file is kept as it was.

#include "FuzzInput.h"

#include "settings/ProfileDocument.h"
#include "settings/ProfileFile.h"

namespace {

// The file's lines without their line ends (CR LF, LF or CR).
QList<QByteArray> lines(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QList<QByteArray> result;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype stop = start;
        while (stop < bytes.size() && bytes.at(stop) != '\n' && bytes.at(stop) != '\r')
            ++stop;
        result.append(bytes.mid(start, stop - start));
        start = stop;
        if (start < bytes.size() && bytes.at(start) == '\r' && start + 1 < bytes.size()
            && bytes.at(start + 1) == '\n')
            start += 2;
        else if (start < bytes.size())
            ++start;
    }
    return result;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    fuzz::require(file.open(QIODevice::ReadOnly), "the settings file can be read back");
    return file.readAll();
}

bool blankAt(const QString &text, qsizetype index)
{
    return text.at(index) == QLatin1Char(' ') || text.at(index) == QLatin1Char('\t');
}

// A section or key name as the program uses them: nothing that would make its
// line another kind of line, no blanks around it.
bool plainName(const QString &name, const char *refused)
{
    if (name.isEmpty() || blankAt(name, 0) || blankAt(name, name.size() - 1))
        return false;
    if (name.startsWith(QLatin1Char(';')) || name.startsWith(QLatin1Char('[')))
        return false;
    for (const char *c = refused; *c; ++c) {
        if (name.contains(QLatin1Char(*c)))
            return false;
    }
    return !name.contains(QLatin1Char('\n')) && !name.contains(QLatin1Char('\r'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> field = fuzz::fields(fuzz::bytes(data, size), 4);
    const QString section = QString::fromUtf8(field.at(0));
    const QString key = QString::fromUtf8(field.at(1));
    const QString value = QString::fromUtf8(field.at(2));
    const QByteArray before = field.at(3);

    ProfileFile file(fuzz::scratchFile(QStringLiteral("fuzz.ini"), before));
    file.ReadString(section, key, QString());
    file.ReadInteger(section, key, 0);
    file.ReadBool(section, key, true);

    try {
        file.WriteString(section, key, value);
    } catch (const ProfileWriteError &) {
        fuzz::require(readAll(file.path()) == before, "a refused write leaves the file as it was");
        return 0;
    }
    const QByteArray after = readAll(file.path());
    fuzz::require(after.startsWith("\xEF\xBB\xBF") == before.startsWith("\xEF\xBB\xBF"),
                  "the byte-order mark is kept");

    // Unknown lines kept: the file differs in at most the entry's line, a
    // section line added for it, and the line end of the line before them.
    const QList<QByteArray> old = lines(before);
    const QList<QByteArray> now = lines(after);
    qsizetype head = 0;
    while (head < old.size() && head < now.size() && old.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < old.size() - head && tail < now.size() - head
           && old.at(old.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    fuzz::require(old.size() - head - tail <= 1 && now.size() - head - tail <= 2,
                  "the other lines are kept");

    if (plainName(section, "]") && plainName(key, "=")
        && value.size() <= ProfileDocument::MaxValueLength)
        fuzz::require(file.ReadString(section, key, QStringLiteral("\x01missing")) == value,
                      "a written value reads back the same");
    return 0;
}

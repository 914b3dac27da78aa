#include "Scenario.h"

#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace {

// A malformed line; the message names what is wrong with it.
struct SyntaxError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const QString &why)
{
    throw SyntaxError(why.toStdString());
}

// "\xNN": one byte of a name as it lies on disk, in the file system's own
// text form (so names that are not UTF-8 can be written).
QChar rawByte(QStringView hex)
{
    bool ok = false;
    const uint byte = hex.size() == 2 ? hex.toUInt(&ok, 16) : 0;
    if (!ok)
        fail(QStringLiteral("\\x takes two hex digits"));
    return FileSystem::decodeName(QByteArray(1, char(byte))).at(0);
}

// Blank-separated words; double quotes keep blanks and allow escapes.
QStringList splitWords(const QString &line)
{
    QStringList words;
    int i = 0;
    while (i < line.size()) {
        if (line.at(i).isSpace()) {
            ++i;
            continue;
        }
        QString word;
        if (line.at(i) != QLatin1Char('"')) {
            while (i < line.size() && !line.at(i).isSpace())
                word += line.at(i++);
            words << word;
            continue;
        }
        ++i;
        bool closed = false;
        while (i < line.size()) {
            const QChar c = line.at(i++);
            if (c == QLatin1Char('"')) {
                closed = true;
                break;
            }
            if (c != QLatin1Char('\\')) {
                word += c;
                continue;
            }
            if (i == line.size())
                fail(QStringLiteral("a backslash ends the line"));
            const QChar e = line.at(i++);
            switch (e.unicode()) {
            case 'n':
                word += QLatin1Char('\n');
                break;
            case 't':
                word += QLatin1Char('\t');
                break;
            case '0':
                word += QChar(0);
                break;
            case 'x':
                word += rawByte(QStringView(line).mid(i, 2));
                i += 2;
                break;
            case '"':
            case '\\':
                word += e;
                break;
            default:
                fail(QStringLiteral("unknown escape \\%1").arg(e));
            }
        }
        if (!closed)
            fail(QStringLiteral("unclosed quote"));
        words << word;
    }
    return words;
}

// A line with a range {A..B} stands for one line per number.
QStringList expandRange(const QString &line)
{
    static const QRegularExpression range(QStringLiteral("\\{(\\d+)\\.\\.(\\d+)\\}"));
    const QRegularExpressionMatch m = range.match(line);
    if (!m.hasMatch())
        return {line};
    const QString from = m.captured(1);
    const int width = from.size() > 1 && from.startsWith(QLatin1Char('0')) ? from.size() : 0;
    QStringList lines;
    for (int n = from.toInt(); n <= m.captured(2).toInt(); ++n)
        lines << line.left(m.capturedStart())
                + QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'))
                + line.mid(m.capturedEnd());
    return lines;
}

bool parseOnOff(const QString &word)
{
    if (word == QLatin1String("on") || word == QLatin1String("true")
        || word == QLatin1String("yes"))
        return true;
    if (word == QLatin1String("off") || word == QLatin1String("false")
        || word == QLatin1String("no"))
        return false;
    fail(QStringLiteral("expected on or off, found %1").arg(quoted(word)));
}

int parseInt(const QString &word)
{
    bool ok = false;
    const int value = word.toInt(&ok);
    if (!ok)
        fail(QStringLiteral("expected a number, found %1").arg(quoted(word)));
    return value;
}

const QList<QPair<QString, FaultyFileSystem::Call>> &callNames()
{
    static const QList<QPair<QString, FaultyFileSystem::Call>> names = {
        {QStringLiteral("FileExists"), FaultyFileSystem::FileExists},
        {QStringLiteral("DirectoryExists"), FaultyFileSystem::DirectoryExists},
        {QStringLiteral("MoveNoReplace"), FaultyFileSystem::MoveNoReplace},
        {QStringLiteral("MoveReplace"), FaultyFileSystem::MoveReplace},
        {QStringLiteral("CopyFile"), FaultyFileSystem::CopyFile},
        {QStringLiteral("DeleteFile"), FaultyFileSystem::DeleteFile},
        {QStringLiteral("RemoveEmptyFolder"), FaultyFileSystem::RemoveEmptyFolder},
        {QStringLiteral("ForceDirectories"), FaultyFileSystem::ForceDirectories},
        {QStringLiteral("MakeFolder"), FaultyFileSystem::MakeFolder},
        {QStringLiteral("ForEachEntry"), FaultyFileSystem::ForEachEntry},
        {QStringLiteral("DeleteTree"), FaultyFileSystem::DeleteTree},
        {QStringLiteral("CopyTree"), FaultyFileSystem::CopyTree},
        {QStringLiteral("CopyLink"), FaultyFileSystem::CopyLink},
    };
    return names;
}

FaultyFileSystem::Call parseCall(const QString &word)
{
    for (const auto &entry : callNames())
        if (entry.first == word)
            return entry.second;
    fail(QStringLiteral("unknown file-system call %1").arg(word));
}

const QMap<QString, EngineHost::Box> &boxNames()
{
    static const QMap<QString, EngineHost::Box> names = {
        {QStringLiteral("JvCheckBox1"), EngineHost::JvCheckBox1},
        {QStringLiteral("JvCheckBox2"), EngineHost::JvCheckBox2},
        {QStringLiteral("JvCheckBox3"), EngineHost::JvCheckBox3},
        {QStringLiteral("JvCheckBox4"), EngineHost::JvCheckBox4},
        {QStringLiteral("JvCheckBox5"), EngineHost::JvCheckBox5},
        {QStringLiteral("JvCheckBox6"), EngineHost::JvCheckBox6},
        {QStringLiteral("JvCheckBox7"), EngineHost::JvCheckBox7},
        {QStringLiteral("JvCheckBox8"), EngineHost::JvCheckBox8},
        {QStringLiteral("FldChkBx9"), EngineHost::FldChkBx9},
    };
    return names;
}

void needWords(const QStringList &words, int least, int most)
{
    if (words.size() < least || words.size() > most)
        fail(QStringLiteral("%1 takes %2 to %3 values")
                 .arg(words.first())
                 .arg(least - 1)
                 .arg(most - 1));
}

// The permission bits written at index of a file or folder line; -1 when left out.
int readMode(const QStringList &w, int index)
{
    if (w.size() <= index)
        return -1;
    bool ok = true;
    const int mode = w.at(index).toInt(&ok, 8);
    if (!ok || mode < 0 || mode > 07777)
        fail(QStringLiteral("a mode is octal, e.g. 0555"));
    return mode;
}

// file, folder and link lines, the same in [given] and [expect]; false for another directive.
bool readDiskItem(const QStringList &w, QList<DiskItem> &items)
{
    if (w.first() == QLatin1String("file")) {
        needWords(w, 2, 4);
        items.append({DiskItem::File, w.at(1), w.value(2), readMode(w, 3)});
    } else if (w.first() == QLatin1String("folder")) {
        needWords(w, 2, 3);
        items.append({DiskItem::Folder, w.at(1), QString(), readMode(w, 2)});
    } else if (w.first() == QLatin1String("link")) {
        needWords(w, 3, 3);
        items.append({DiskItem::Link, w.at(1), w.at(2)});
    } else if (w.first() == QLatin1String("fifo")) {
        needWords(w, 2, 2);
        items.append({DiskItem::Fifo, w.at(1), QString()});
    } else {
        return false;
    }
    return true;
}

void readGiven(const QStringList &w, Scenario &s)
{
    if (readDiskItem(w, s.given))
        return;
    if (w.first() == QLatin1String("ordinary-user")) {
        needWords(w, 1, 1);
        s.ordinaryUser = true;
        return;
    }
    if (w.first() == QLatin1String("before")) {
        if (w.size() == 6 && w.at(3) == QLatin1String("append")) {
            s.steps.append({parseCall(w.at(1)), w.at(2), {DiskItem::File, w.at(4), w.at(5)}, true});
            return;
        }
        QList<DiskItem> items;
        if (w.size() < 4 || !readDiskItem(w.mid(3), items))
            fail(QStringLiteral(
                "before CALL PATH is followed by a file, folder, link, fifo or append line"));
        s.steps.append({parseCall(w.at(1)), w.at(2), items.first()});
        return;
    }
    if (w.first() != QLatin1String("fail"))
        fail(QStringLiteral("unknown line in [given]: %1").arg(w.first()));
    needWords(w, 3, 4);
    if (w.size() == 4 && w.at(3) != QLatin1String("once"))
        fail(QStringLiteral("fail ends with once or nothing"));
    s.faults.append(
        {parseCall(w.at(1)), w.at(2) == QLatin1String("*") ? QString() : w.at(2), w.size() == 4});
}

void readEngine(const QStringList &w, Scenario &s)
{
    const QString &key = w.first();
    FakeEngineHost &h = s.host;
    static const QRegularExpression slotKey(QStringLiteral("^(QorCmbBx|BitBtn)([1-5])$"));
    const QRegularExpressionMatch slot = slotKey.match(key);

    if (key == QLatin1String("registered")) {
        s.registered << w.mid(1);
        return;
    }
    if (key == QLatin1String("ListBox1")) {
        h.footerList = w.mid(1);
        return;
    }
    needWords(w, key == QLatin1String("time") ? 3 : 2, key == QLatin1String("time") ? 3 : 2);
    const QString &value = w.at(1);
    if (slot.hasMatch()) {
        auto &map = slot.captured(1) == QLatin1String("QorCmbBx") ? h.slotEntries : h.slotSides;
        map[slot.captured(2).toInt()] = value;
    } else if (boxNames().contains(key)) {
        h.checked[boxNames().value(key)] = parseOnOff(value);
    } else if (key == QLatin1String("time")) {
        s.time = QDateTime::fromString(value + QLatin1Char(' ') + w.at(2),
                                       QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!s.time.isValid())
            fail(QStringLiteral("time is written YYYY-MM-DD HH:MM:SS"));
    } else if (key == QLatin1String("ShortDateFormat")) {
        s.shortDateFormat = value;
    } else if (key == QLatin1String("DlmtStrL")) {
        h.separatorL = value;
    } else if (key == QLatin1String("DlmtStrR")) {
        h.separatorR = value;
    } else if (key == QLatin1String("FtRMode")) {
        h.textFooterRight = parseOnOff(value);
    } else if (key == QLatin1String("LangNum")) {
        h.lang = parseInt(value);
    } else if (key == QLatin1String("S_Mag")) {
        h.magnification = parseInt(value);
    } else if (key == QLatin1String("FtCmbBx1")) {
        h.removalCount = value;
    } else if (key == QLatin1String("RadioGroup1")) {
        h.removalClass = parseInt(value);
    } else if (key == QLatin1String("SpFtCmbBx1")) {
        h.customText = value;
    } else if (key == QLatin1String("answer")) {
        s.answers << parseOnOff(value);
    } else {
        fail(QStringLiteral("unknown line in [engine]: %1").arg(key));
    }
}

int parseSlot(const QString &word)
{
    const int slot = parseInt(word);
    if (slot < 1 || slot > 5)
        fail(QStringLiteral("slots are numbered 1 to 5"));
    return slot;
}

void readRun(const QStringList &w, int lineNumber, Scenario &s)
{
    const QString &name = w.first();
    Operation op;
    op.line = lineNumber;
    if (name == QLatin1String("FileNameTrns1")) {
        needWords(w, 3, 3);
        op.slot = parseSlot(w.at(1));
        op.path = w.at(2);
    } else if (name == QLatin1String("FileNameTrns3")) {
        needWords(w, 3, 3);
        op.kind = Operation::FileNameTrns3;
        op.text = w.at(1);
        op.path = w.at(2);
    } else if (name == QLatin1String("FileNameTrns2")) {
        needWords(w, 2, 2);
        op.kind = Operation::FileNameTrns2;
        op.path = w.at(1);
    } else if (name == QLatin1String("FileNameTrns1R")) {
        needWords(w, 3, 5);
        op.kind = Operation::FileNameTrns1R;
        op.slot = parseSlot(w.at(1));
        op.path = w.at(2);
        for (const QString &option : w.mid(3)) {
            const QString key = option.section(QLatin1Char('='), 0, 0);
            const bool value = parseOnOff(option.section(QLatin1Char('='), 1));
            if (key == QLatin1String("TilFlg"))
                op.tilFlg = value;
            else if (key == QLatin1String("RtnFlg"))
                op.expectedRtnFlg = value;
            else
                fail(QStringLiteral("FileNameTrns1R takes TilFlg= and RtnFlg="));
        }
    } else {
        fail(QStringLiteral("unknown operation %1").arg(name));
    }
    s.operations.append(op);
}

void readExpect(const QStringList &w, Scenario &s)
{
    const QString &key = w.first();
    if (readDiskItem(w, s.expectedTree))
        return;
    if (key == QLatin1String("notice") || key == QLatin1String("error")
        || key == QLatin1String("question") || key == QLatin1String("exception")) {
        needWords(w, 2, 2);
        s.expectedBoxes.append({key, w.at(1)});
    } else if (key == QLatin1String("property")) {
        needWords(w, 2, 2);
        s.expectedProperties << w.at(1);
    } else if (key == QLatin1String("calls")) {
        needWords(w, 4, 4);
        s.expectedCalls.append({parseCall(w.at(1)), w.at(2), parseInt(w.at(3))});
    } else if (key == QLatin1String("ShortDateFormat")) {
        needWords(w, 2, 2);
        s.expectedShortDateFormat = w.at(1);
    } else {
        fail(QStringLiteral("unknown line in [expect]: %1").arg(key));
    }
}

} // namespace

QString quoted(const QString &value)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"':
            out += QLatin1String("\\\"");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF)
                out += QStringLiteral("\\x%1").arg(c.unicode() - 0xDC00, 2, 16);
            else
                out += c;
        }
    }
    return out + QLatin1Char('"');
}

QString callName(FaultyFileSystem::Call call)
{
    for (const auto &entry : callNames())
        if (entry.second == call)
            return entry.first;
    return QString();
}

std::optional<Scenario> readScenario(const QString &fileName, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1").arg(fileName);
        return std::nullopt;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));

    enum Section { None, Given, Engine, Run, Expect } section = None;
    const QStringList headers = {QString(), QStringLiteral("[given]"), QStringLiteral("[engine]"),
                                 QStringLiteral("[run]"), QStringLiteral("[expect]")};
    Scenario s;
    int lineNumber = 0;
    try {
        for (const QString &raw : lines) {
            ++lineNumber;
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const int header = headers.indexOf(line);
            if (header > 0) {
                if (header <= section)
                    fail(QStringLiteral(
                        "sections come once each, in the order [given] [engine] [run] [expect]"));
                section = Section(header);
                continue;
            }
            for (const QString &expanded : expandRange(line)) {
                const QStringList words = splitWords(expanded);
                switch (section) {
                case None:
                    fail(QStringLiteral("a line before [given]"));
                case Given:
                    readGiven(words, s);
                    break;
                case Engine:
                    readEngine(words, s);
                    break;
                case Run:
                    readRun(words, lineNumber, s);
                    break;
                case Expect:
                    readExpect(words, s);
                    break;
                }
            }
        }
        if (section != Expect)
            fail(QStringLiteral("the file has no [expect] section"));
    } catch (const SyntaxError &e) {
        error = QStringLiteral("%1:%2: %3")
                    .arg(fileName)
                    .arg(lineNumber)
                    .arg(QString::fromStdString(e.what()));
        return std::nullopt;
    }
    return s;
}

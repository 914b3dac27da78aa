#include "properties/ReportMemo.h"

#include <QMimeData>
#include <QTextBlock>

namespace {

// The escapes of one memo line.
struct LineEscapes : QTextBlockUserData
{
    explicit LineEscapes(QList<ShownEscape> escapes)
        : escapes(std::move(escapes))
    {}
    const QList<ShownEscape> escapes;
};

// The true text of the part [from, to) of a memo line: an escape the part
// touches gives its character.
QString trueText(const QTextBlock &line, int from, int to)
{
    const QString shown = line.text();
    const auto *lineEscapes = static_cast<const LineEscapes *>(line.userData());
    if (!lineEscapes)
        return shown.mid(from, to - from);
    QString text;
    qsizetype at = from;
    for (const ShownEscape &escape : lineEscapes->escapes) {
        if (escape.at + escape.length <= at)
            continue;
        if (escape.at >= to)
            break;
        text += QStringView(shown).mid(at, qMax<qsizetype>(escape.at - at, 0));
        text += QChar(escape.original);
        at = escape.at + escape.length;
    }
    if (at < to)
        text += QStringView(shown).mid(at, to - at);
    return text;
}

} // namespace

ReportMemo::ReportMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{}

void ReportMemo::appendLines(const QStringList &lines,
                             const QMap<qsizetype, QList<ShownEscape>> &escapes)
{
    appendPlainText(lines.join(QLatin1Char('\n')));
    const int first = document()->lastBlock().blockNumber() - int(lines.size()) + 1;
    for (auto line = escapes.cbegin(); line != escapes.cend(); ++line)
        document()->findBlockByNumber(first + int(line.key())).setUserData(new LineEscapes(*line));
}

QMimeData *ReportMemo::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    for (QTextBlock line = document()->findBlock(start); line.isValid() && line.position() <= end;
         line = line.next()) {
        if (line.position() > start)
            text += QLatin1Char('\n');
        text += trueText(line, qMax(start - line.position(), 0),
                         qMin(end - line.position(), line.length() - 1));
    }
    auto *data = new QMimeData;
    data->setText(text);
    return data;
}

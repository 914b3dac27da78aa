#pragma once

#include "platform/PathText.h"

#include <QMap>
#include <QPlainTextEdit>
#include <QStringList>

// The property window's memo. Reports show some characters of names and
// values by visible escapes; a copy of the memo gives those characters
// themselves, so what the user copies is the file's true text.
class ReportMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit ReportMemo(QWidget *parent = nullptr);

    // Appends the lines, each escape at its line (by index into lines).
    void appendLines(const QStringList &lines, const QMap<qsizetype, QList<ShownEscape>> &escapes);

protected:
    QMimeData *createMimeDataFromSelection() const override;
};

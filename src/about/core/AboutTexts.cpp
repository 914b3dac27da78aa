#include "about/core/AboutTexts.h"

#include "platform/Notifier.h"

#include <QStringList>

#include <algorithm>

namespace AboutTexts {

namespace {

// The tool maker's copyright statement, as the tool prints it.
const QString ToolCopyright = QStringLiteral("Copyright 2005-2022 The Poppler Developers\n"
                                             "Copyright 1996-2011, 2022 Glyph & Cog, LLC\n");
// No PDF library is built in: without the tool, PDF files get no properties.
const QString LibraryLines =
    QStringLiteral("(none built in)\n"
                   "PDF properties need xpdf/pdfinfo beside the program\n");

} // namespace

FileVersion parseFileVersion(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return {};
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        const QString &part = parts[i];
        if (part.isEmpty() || part.size() > 5
            || !std::all_of(part.cbegin(), part.cend(),
                            [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return {};
        numbers[i] = part.toInt();
        if (numbers[i] > 0xFFFF)
            return {};
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

FileVersion GetFileVersion()
{
    return parseFileVersion(QStringLiteral(VANTIRO_VERSION));
}

QString versionText(const FileVersion &version, int langNum)
{
    return langText(langNum, QStringLiteral("バージョン: %1.%2.%3.%4"),
                    QStringLiteral("Version: %1.%2.%3.%4"))
        .arg(version.Major1)
        .arg(version.Major2)
        .arg(version.Minor1)
        .arg(version.Minor2);
}

QString pdfNotice(bool toolExists, int langNum)
{
    if (toolExists) {
        return langText(
                   langNum,
                   QStringLiteral(
                       "PDFのプロパティ表示に\n以下のプログラムを利用しています\n-\npdfinfo.exe\n Xpdf additional utilities\n"),
                   QStringLiteral(
                       "The following program is used\n to display PDF properties\n-\npdfinfo.exe\n Xpdf additional utilities\n"))
            + ToolCopyright;
    }
    return langText(
               langNum,
               QStringLiteral("PDFのプロパティ表示に\n以下のライブラリを利用しています\n-\n"),
               QStringLiteral("The following libraries are used\nto display PDF properties.\n-\n"))
        + LibraryLines;
}

QString osVersionText(const QString &productName, const QString &kernelType,
                      const QString &kernelVersion)
{
    return QStringLiteral("%1\nBuild %2 %3").arg(productName, kernelType, kernelVersion);
}

} // namespace AboutTexts

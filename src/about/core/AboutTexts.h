#pragma once

#include <QString>

// The texts the About box composes at each showing. Language number 0 picks
// Japanese, any other number English.
namespace AboutTexts {

// The four parts of a file version, major.minor.release.build.
struct FileVersion
{
    int Major1 = 0;
    int Major2 = 0;
    int Minor1 = 0;
    int Minor2 = 0;
};

// A version text of four whole numbers 0 to 65535 joined by dots; anything
// else gives four zeros.
FileVersion parseFileVersion(const QString &text);
// The program's own version, as the build put it in.
FileVersion GetFileVersion();

QString versionText(const FileVersion &version, int langNum);

// The notice of how PDF properties are read: the outside tool when it is
// there; otherwise that no library reads them.
QString pdfNotice(bool toolExists, int langNum);

// The operating system: its name, a line break, "Build " and the kernel.
QString osVersionText(const QString &productName, const QString &kernelType,
                      const QString &kernelVersion);

} // namespace AboutTexts

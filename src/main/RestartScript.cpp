#include "main/RestartScript.h"

#include "settings/AtomicWrite.h"
#include "settings/SettingsLocation.h"

#include <QStringEncoder>

namespace RestartScript {

QString path(const QString &settingsFolder)
{
    return SettingsLocation::joinPath(settingsFolder, QStringLiteral("start.bat"));
}

QByteArray contents(const QString &executablePath)
{
    QStringEncoder encoder(QStringConverter::System);
    return encoder.encode(QStringLiteral("@ECHO OFF\r\n\"") + executablePath
                          + QStringLiteral("\"\r\n"));
}

bool write(const QString &settingsFolder, const QString &executablePath)
{
    return writeFileAtomically(path(settingsFolder), contents(executablePath));
}

} // namespace RestartScript

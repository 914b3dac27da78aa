/*
 * Reads and writes settings and list files under one size limit. The reader logs why a file was
 * not read, and the writer refuses any contents the reader would not take back.
 */
#include "settings/SettingsFileRead.h"

#include "settings/AtomicWrite.h"

#include <QtGlobal>

RegularFileRead readSettingsFile(const QString &path)
{
    RegularFileRead read = readRegularFile(path, MaxSettingsFileBytes);
    // An empty problem text means there is nothing to log.
    if (const QString problem = read.problem(MaxSettingsFileBytes); !problem.isEmpty())
        qWarning("Settings: %s is not read and is left as it is: %s", qPrintable(path),
                 qPrintable(problem));
    return read;
}

bool writeSettingsFile(const QString &path, const QByteArray &bytes)
{
    // The size check comes first, so oversized contents never reach the disk.
    return fitsSettingsFile(bytes.size()) && writeFileAtomically(path, bytes);
}

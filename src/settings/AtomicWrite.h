#pragma once

#include <QByteArray>
#include <QString>

// Replaces (or creates) the file at path with data: the bytes go to a
// temporary file in the same folder that is renamed over the target once
// complete and flushed, so readers see either the old file or the new one,
// never a part. False, with the old file untouched, when any step fails.
bool writeFileAtomically(const QString &path, const QByteArray &data);

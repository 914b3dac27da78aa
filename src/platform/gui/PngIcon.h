#pragma once

#include <QIcon>
#include <QStringList>

// An icon read from PNG files as PNG, one size a file; files that cannot be
// read are left out. A reader left to guess the format loads every image
// plug-in first, a cost paid at each start for icons that are all PNG.
QIcon pngIcon(const QStringList &paths);
QIcon pngIcon(const QString &path);

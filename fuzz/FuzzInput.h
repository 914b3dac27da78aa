#pragma once

// Helpers shared by the fuzz targets: the input cut into fields, and a scratch
// file for readers that take a path.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstdio>

namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The input cut at its first count - 1 NUL bytes into count fields; missing
// fields are empty, the last one holds the rest.
inline QList<QByteArray> fields(const QByteArray &input, int count)
{
    QList<QByteArray> result;
    qsizetype start = 0;
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype stop = input.indexOf('\0', start);
        if (stop < 0) {
            result.append(input.mid(start));
            start = input.size();
            continue;
        }
        result.append(input.mid(start, stop - start));
        start = stop + 1;
    }
    result.append(input.mid(start));
    return result;
}

// A file of that name in a folder of this process, holding the bytes.
inline QString scratchFile(const QString &name, const QByteArray &content)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(content) != content.size()) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// A broken promise of the code under test: the fuzzer keeps the input.
inline void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "property violated: %s\n", what);
        std::abort();
    }
}

} // namespace fuzz

/*
 * Builds the inputs that the property readers' tests use. The u16, u32 and u64 helpers write
 * little-endian integers. typed wraps these into aligned typed values, section lays the values out
 * behind an id/offset table, and stream joins the sections behind a header that holds one
 * GUID/offset entry for each section. writeContainer stores such byte arrays as members of a
 * compound file or a zip package through libgsf. The QStringList helpers build the report lines
 * that the tests expect to read back.
 */
#pragma once

// Fixtures for the property readers' tests: property-set streams assembled
// byte by byte, compound files and zip packages written with libgsf's
// writers, and file times fixed per kind.

#include "tst_fakefiletimes.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QtEndian>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>
#include <gsf/gsf-utils.h>

namespace fixture {

// Stored variant types.
enum : quint16 {
    VT_I2 = 2,
    VT_I4 = 3,
    VT_R8 = 5,
    VT_BSTR = 8,
    VT_BOOL = 11,
    VT_UI1 = 17,
    VT_UI2 = 18,
    VT_UI4 = 19,
    VT_I8 = 20,
    VT_LPSTR = 30,
    VT_LPWSTR = 31,
    VT_FILETIME = 64,
};

const QUuid SummaryId(QStringLiteral("{F29F85E0-4FF9-1068-AB91-08002B27B3D9}"));
const QUuid DocumentSummaryId(QStringLiteral("{D5CDD502-2E9C-101B-9397-08002B2CF9AE}"));
const QUuid UserDefinedId(QStringLiteral("{D5CDD505-2E9C-101B-9397-08002B2CF9AE}"));
const QUuid MediaId(QStringLiteral("{64440492-4C8B-11D1-8B70-080036B11A03}"));
const QUuid VideoId(QStringLiteral("{64440491-4C8B-11D1-8B70-080036B11A03}"));
const QUuid AudioId(QStringLiteral("{64440490-4C8B-11D1-8B70-080036B11A03}"));
const QUuid ShellId(QStringLiteral("{28636AA6-953D-11D2-B5D6-00C04FD918D0}"));
const QUuid JpegId(QStringLiteral("{1C4AFDCD-6177-43CF-ABC7-5F51AF39EE85}"));

// Seconds between 1601-01-01 and 1970-01-01.
constexpr quint64 EpochGap = 11644473600ull;

// Converts Unix seconds to 100-nanosecond ticks counted from 1601. For example, fileTimeOf(0) is
// 11644473600 × 10000000 = 116444736000000000. A negative time that is not before 1601 still comes
// out right, because the unsigned sum wraps back.
inline quint64 fileTimeOf(qint64 unixSeconds)
{
    return (quint64(unixSeconds) + EpochGap) * 10000000ull;
}

// u16, u32 and u64 store their value little-endian whatever the host's byte order. For example,
// u16(0xFFFE) gives the bytes FE FF.
inline QByteArray u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray u32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray u64(quint64 v)
{
    QByteArray b(8, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// Lays out a GUID in its stored form: the first three fields little-endian, then the last eight
// bytes in their given order.
inline QByteArray guidBytes(const QUuid &id)
{
    return u32(id.data1) + u16(id.data2) + u16(id.data3)
        + QByteArray(reinterpret_cast<const char *>(id.data4), 8);
}

// A typed value: type, two bytes of padding, the body, padded to four bytes.
inline QByteArray typed(quint16 type, QByteArray body)
{
    // The padding keeps each following value four-byte aligned. For example, i2(-1) is 2 + 2 + 2 =
    // 6 bytes and gets two zero bytes to reach 8.
    QByteArray value = u16(type) + u16(0) + body;
    while (value.size() % 4)
        value.append('\0');
    return value;
}

inline QByteArray i2(qint16 v)
{
    return typed(VT_I2, u16(quint16(v)));
}
inline QByteArray i4(qint32 v)
{
    return typed(VT_I4, u32(quint32(v)));
}
inline QByteArray ui4(quint32 v)
{
    return typed(VT_UI4, u32(v));
}
inline QByteArray ui2(quint16 v)
{
    return typed(VT_UI2, u16(v));
}
inline QByteArray fileTime(quint64 v)
{
    return typed(VT_FILETIME, u64(v));
}
// 8-bit text as stored, its size counting the terminating NUL.
inline QByteArray lpstr(const QByteArray &bytes)
{
    // For example, lpstr("ab") stores the count 3, then a, b and the NUL: 4 + 4 + 3 = 11 bytes,
    // padded to 12.
    return typed(VT_LPSTR, u32(quint32(bytes.size() + 1)) + bytes + '\0');
}
// Text stored in UTF-16 under code page 1200, its size in bytes.
inline QByteArray lpstrUtf16(const QString &text)
{
    QByteArray body;
    for (QChar c : text + QChar(0))
        body += u16(c.unicode());
    // The count here is in bytes, whereas lpwstr counts characters. For "ab" this count is 6 (a, b
    // and the NUL at two bytes each), while lpwstr stores 3 for the same 6-byte body.
    return typed(VT_LPSTR, u32(quint32(body.size())) + body);
}
// Wide text, its length in characters counting the NUL.
inline QByteArray lpwstr(const QString &text)
{
    QByteArray body;
    for (QChar c : text + QChar(0))
        body += u16(c.unicode());
    return typed(VT_LPWSTR, u32(quint32(text.size() + 1)) + body);
}

using Properties = QList<QPair<quint32, QByteArray>>;

// A section: size, count, id/offset pairs, then the values in order.
inline QByteArray section(const Properties &properties)
{
    // Offsets count from the start of the section. The first value follows the 8-byte size/count
    // pair and 8 bytes for each property. For example, two properties of 8 and 12 bytes give a
    // header of 24, offsets of 24 and 32, and a section size of 44.
    const quint32 headerSize = 8 + 8 * quint32(properties.size());
    QByteArray pairs;
    QByteArray values;
    for (const auto &[id, value] : properties) {
        pairs += u32(id) + u32(headerSize + quint32(values.size()));
        values += value;
    }
    return u32(headerSize + quint32(values.size())) + u32(quint32(properties.size())) + pairs
        + values;
}

// A whole stream: byte order, version, system, class id, the sections.
inline QByteArray stream(const QList<QPair<QUuid, QByteArray>> &sections)
{
    QByteArray header = u16(0xFFFE) + u16(0) + u32(0x00020006) + QByteArray(16, '\0')
        + u32(quint32(sections.size()));
    // The fixed header is 2 + 2 + 4 + 16 + 4 = 28 bytes, and each section adds a 16-byte GUID and
    // a 4-byte offset to it. With one section, the body therefore starts at 28 + 20 = 48; these
    // offsets count from the start of the stream.
    quint32 offset = quint32(header.size() + 20 * sections.size());
    QByteArray bodies;
    for (const auto &[id, bytes] : sections) {
        header += guidBytes(id) + u32(offset + quint32(bodies.size()));
        bodies += bytes;
    }
    return header + bodies;
}

inline QByteArray stream(const QUuid &id, const Properties &properties)
{
    return stream({{id, section(properties)}});
}

using Members = QList<QPair<QString, QByteArray>>;

// Writes members ("folder/name" paths) into a compound file (of sectorSize
// bytes) or a zip package.
inline bool writeContainer(const QString &path, const Members &members, bool zip,
                           unsigned sectorSize = 512)
{
    gsf_init();
    GError *error = nullptr;
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    if (!sink)
        return false;
    GsfOutfile *root =
        zip ? gsf_outfile_zip_new(sink, &error) : gsf_outfile_msole_new_full(sink, sectorSize, 64);
    // root keeps using the sink, so the only reference dropped here is this function's own.
    g_object_unref(sink);
    if (!root)
        return false;
    QList<QPair<QString, GsfOutfile *>> folders;
    // A folder is created on first use and then found by name, so members that share a folder
    // reuse one child. The TRUE asks libgsf for a directory.
    const auto folderOf = [&](const QString &name) -> GsfOutfile * {
        for (const auto &[folderName, folder] : folders) {
            if (folderName == name)
                return folder;
        }
        auto *folder = GSF_OUTFILE(gsf_outfile_new_child(root, name.toUtf8().constData(), TRUE));
        folders.append({name, folder});
        return folder;
    };
    bool ok = true;
    for (const auto &[memberPath, bytes] : members) {
        const qsizetype slash = memberPath.lastIndexOf(QLatin1Char('/'));
        // A path is split at its last slash. The whole text before that slash names a single
        // folder directly under the root, so "a/b/c" lands in a folder named "a/b".
        GsfOutfile *parent = slash < 0 ? root : folderOf(memberPath.left(slash));
        GsfOutput *child =
            gsf_outfile_new_child(parent, memberPath.mid(slash + 1).toUtf8().constData(), FALSE);
        // Once ok is false, later members are still created and closed, but their bytes are no
        // longer written.
        ok = ok && child
            && gsf_output_write(child, size_t(bytes.size()),
                                reinterpret_cast<const guint8 *>(bytes.constData()));
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
    }
    // Folders are closed only after all their members have been closed, and the root is closed
    // last.
    for (const auto &folder : folders) {
        gsf_output_close(GSF_OUTPUT(folder.second));
        g_object_unref(folder.second);
    }
    ok = gsf_output_close(GSF_OUTPUT(root)) && ok;
    g_object_unref(root);
    return ok;
}

inline QString summaryStream()
{
    return QStringLiteral("\005SummaryInformation");
}
inline QString documentSummaryStream()
{
    return QStringLiteral("\005DocumentSummaryInformation");
}

inline QStringList fileTimesBlock()
{
    return {QStringLiteral("【File】"), QStringLiteral("  Creation：2024/01/02 03:04:05"),
            QStringLiteral("  Last access：2024/02/03 04:05:06"),
            QStringLiteral("  Update：2024/03/04 05:06:07")};
}

inline QStringList header(const QString &name)
{
    const QString stars(49, QLatin1Char('*'));
    return {stars, QStringLiteral("ファイル名：") + name, stars};
}

// The English description block of a report, for the fourteen values in order.
inline QStringList englishBlock(const QStringList &values)
{
    // values.value(i) gives an empty string past the end of the list, so a shorter list leaves the
    // remaining labels with nothing after them.
    const QStringList labels = {"  Title： ",
                                "  Subject： ",
                                "  Tag： ",
                                "  Classification： ",
                                "  Comment： ",
                                "  Author： ",
                                "  Last saved by： ",
                                "  Revision number： ",
                                "  Version number： ",
                                "  Program name： ",
                                "  Company： ",
                                "  Manager： ",
                                "  Content creation date & time： ",
                                "  Last save date & time： "};
    QStringList lines;
    for (int i = 0; i < labels.size(); ++i) {
        // Headings go before the first label and before the sixth, which splits the fourteen lines
        // into groups of five and nine.
        if (i == 0)
            lines << QStringLiteral("【Explanation】");
        if (i == 5)
            lines << QStringLiteral("【Original location】");
        lines << labels.at(i) + values.value(i);
    }
    return lines;
}

} // namespace fixture

#include "properties/core/CompoundDirectory.h"

#include <QIODevice>
#include <QtEndian>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

constexpr char Signature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr qint64 HeaderSize = 512;
constexpr int HeaderFatSlots = 109;
constexpr quint32 LastRegularSector = 0xFFFFFFFA;
constexpr quint32 NoEntry = 0xFFFFFFFF;
constexpr qint64 EntrySize = 128;
constexpr qint64 LeftOffset = 0x44, RightOffset = 0x48, ChildOffset = 0x4C;
// libgsf reads the whole allocation table when it opens a file, a sector at
// a time: a table of this size maps a file of 256 MB (512-byte sectors) or
// 2 GB (4096-byte sectors) and is read in a fraction of a second, while the
// table of a sparse file of 16 GB holds the window for seconds.
constexpr qint64 MaxTableBytes = 2 * 1024 * 1024;

quint32 u32At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

class Reader
{
public:
    Reader(QIODevice &file, int sectorShift)
        : m_file(file)
        , m_sectorSize(qint64(1) << sectorShift)
    {}

    qint64 sectorSize() const { return m_sectorSize; }
    // The header takes the whole first sector (padded when sectors are larger).
    qint64 sectorCount() const { return m_file.size() / m_sectorSize - 1; }
    // The sectors after the header, a last one cut short included.
    qint64 sectorsBegun() const { return (m_file.size() - 1) / m_sectorSize; }

    std::optional<QByteArray> sector(quint32 number) const
    {
        if (number > LastRegularSector || qint64(number) >= sectorCount())
            return std::nullopt;
        if (!m_file.seek((qint64(number) + 1) * m_sectorSize))
            return std::nullopt;
        QByteArray bytes = m_file.read(m_sectorSize);
        if (bytes.size() != m_sectorSize)
            return std::nullopt;
        return bytes;
    }

private:
    QIODevice &m_file;
    const qint64 m_sectorSize;
};

// Whether the header claims an allocation table larger than it takes to map
// every sector of the file.
bool tableOverclaims(const Reader &reader, const QByteArray &header)
{
    const qint64 entriesPerSector = reader.sectorSize() / 4;
    return u32At(header, 0x2C) > (reader.sectorsBegun() + entriesPerSector - 1) / entriesPerSector;
}

bool tableTooLarge(const Reader &reader, const QByteArray &header)
{
    return u32At(header, 0x2C) * reader.sectorSize() > MaxTableBytes;
}

// The sectors that hold the allocation table: the header's slots, then the
// chain of extra sectors that list more of them. A table larger than it takes
// to map every sector of the file, or larger than MaxTableBytes, is refused
// before anything is read, and so is a chain that comes back to a sector it
// has passed: a sparse file that claims gigabytes costs no more than a real one.
std::optional<std::vector<quint32>> fatSectors(const Reader &reader, const QByteArray &header)
{
    if (tableOverclaims(reader, header) || tableTooLarge(reader, header))
        return std::nullopt;
    const quint32 fatCount = u32At(header, 0x2C);
    const qint64 entriesPerSector = reader.sectorSize() / 4;
    std::vector<quint32> sectors;
    for (int i = 0; i < HeaderFatSlots && sectors.size() < fatCount; ++i)
        sectors.push_back(u32At(header, 0x4C + 4 * i));
    quint32 next = u32At(header, 0x44);
    const qint64 slotsPerSector = entriesPerSector - 1;
    std::set<quint32> passed;
    while (sectors.size() < fatCount) {
        if (!passed.insert(next).second)
            return std::nullopt;
        const std::optional<QByteArray> bytes = reader.sector(next);
        if (!bytes)
            return std::nullopt;
        for (qint64 i = 0; i < slotsPerSector && sectors.size() < fatCount; ++i)
            sectors.push_back(u32At(*bytes, 4 * i));
        next = u32At(*bytes, 4 * slotsPerSector);
    }
    return sectors;
}

// The directory's bytes, following its chain through the allocation table.
// Each sector of the table is read once, and a chain longer than a directory
// of maxEntries can be is refused as soon as it is: a hostile file whose
// chain runs through a sparse gigabyte costs no more than a real one.
std::optional<QByteArray> directory(const Reader &reader, const QByteArray &header,
                                    qint64 maxEntries)
{
    const std::optional<std::vector<quint32>> fat = fatSectors(reader, header);
    if (!fat)
        return std::nullopt;
    const qint64 entriesPerSector = reader.sectorSize() / 4;
    const qint64 maxSectors =
        (maxEntries * EntrySize + reader.sectorSize() - 1) / reader.sectorSize();
    std::map<qint64, QByteArray> fatRead; // table sector index -> its bytes
    QByteArray bytes;
    quint32 sector = u32At(header, 0x30);
    for (qint64 steps = 0; sector <= LastRegularSector; ++steps) {
        if (steps >= maxSectors || steps >= reader.sectorCount()) // too large, or a ring
            return std::nullopt;
        const std::optional<QByteArray> content = reader.sector(sector);
        const qint64 fatIndex = sector / entriesPerSector;
        if (!content || fatIndex >= qint64(fat->size()))
            return std::nullopt;
        bytes += *content;
        auto table = fatRead.find(fatIndex);
        if (table == fatRead.end()) {
            const std::optional<QByteArray> fatSector = reader.sector(fat->at(size_t(fatIndex)));
            if (!fatSector)
                return std::nullopt;
            table = fatRead.emplace(fatIndex, *fatSector).first;
        }
        sector = u32At(table->second, 4 * (sector % entriesPerSector));
    }
    return bytes;
}

// The header and the sector shift of a compound file; nothing for any other file.
std::optional<std::pair<QByteArray, int>> compoundHeader(QIODevice &file)
{
    if (!file.seek(0))
        return std::nullopt;
    const QByteArray header = file.read(HeaderSize);
    if (header.size() != HeaderSize || !header.startsWith(QByteArray(Signature, 8)))
        return std::nullopt;
    const quint16 sectorShift = qFromLittleEndian<quint16>(header.constData() + 0x1E);
    if (sectorShift != 9 && sectorShift != 12)
        return std::nullopt;
    return std::make_pair(header, int(sectorShift));
}

} // namespace

bool compoundFileTooLarge(QIODevice &file)
{
    const auto header = compoundHeader(file);
    if (!header)
        return false;
    const Reader reader(file, header->second);
    return !tableOverclaims(reader, header->first) && tableTooLarge(reader, header->first);
}

bool compoundDirectoryIsShallow(QIODevice &file, int maxDepth, qint64 maxEntries)
{
    const auto header = compoundHeader(file);
    if (!header)
        return false;
    const std::optional<QByteArray> entries =
        directory(Reader(file, header->second), header->first, maxEntries);
    if (!entries || entries->size() < EntrySize)
        return false;

    const qint64 count = entries->size() / EntrySize;
    std::vector<bool> reached(size_t(count), false);
    std::vector<std::pair<quint32, int>> pending{{0, 0}}; // entry, depth
    reached[0] = true;
    while (!pending.empty()) {
        const auto [entry, depth] = pending.back();
        pending.pop_back();
        if (depth > maxDepth)
            return false;
        for (const qint64 link : {LeftOffset, RightOffset, ChildOffset}) {
            const quint32 target = u32At(*entries, qint64(entry) * EntrySize + link);
            if (target == NoEntry)
                continue;
            if (qint64(target) >= count || reached[target])
                return false;
            reached[target] = true;
            // Siblings stand at their storage's level; only a child goes one deeper.
            pending.push_back({target, link == ChildOffset ? depth + 1 : depth});
        }
    }
    return true;
}

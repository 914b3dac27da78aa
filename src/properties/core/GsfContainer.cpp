#include "properties/core/GsfContainer.h"

#include "properties/core/CompoundDirectory.h"
#include "properties/core/GsfLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Loaded by the first open(), before any container exists.
const GsfLibrary *gsf()
{
    return GsfLibrary::get();
}

// GObject's casts without its type checks: every object here came from
// libgsf as the type named.
GsfInput *asInput(GsfInfile *infile)
{
    return reinterpret_cast<GsfInput *>(infile);
}

GsfInfile *asInfile(GsfInput *input)
{
    return reinterpret_cast<GsfInfile *>(input);
}

// Owns one reference of a GObject.
template<typename T> struct Ref
{
    explicit Ref(T *object = nullptr)
        : p(object)
    {}
    ~Ref()
    {
        if (p)
            gsf()->objectUnref(p);
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    T *p;
};

// The child of that name, ignoring case; a new reference or null.
GsfInput *childNamed(GsfInfile *parent, const QString &name)
{
    const int count = gsf()->infileNumChildren(parent);
    for (int i = 0; i < count; ++i) {
        const char *childName = gsf()->infileNameByIndex(parent, i);
        if (childName && QString::fromUtf8(childName).compare(name, Qt::CaseInsensitive) == 0)
            return gsf()->infileChildByIndex(parent, i);
    }
    return nullptr;
}

// The member at the path as a new reference, or null.
GsfInput *member(GsfInfile *root, const QString &memberPath)
{
    const QStringList names = memberPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    gsf()->objectRef(root);
    GsfInput *current = asInput(root);
    for (const QString &name : names) {
        const Ref<GsfInput> parent(current);
        if (!gsf()->isInfile(current))
            return nullptr;
        current = childNamed(asInfile(current), name);
        if (!current)
            return nullptr;
    }
    return current;
}

} // namespace

std::unique_ptr<GsfContainer> GsfContainer::open(const QString &path, Kind kind)
{
    // A pipe or device would block or never end, and so would a kernel file
    // that reports no size (/proc/kmsg): an empty file holds no container.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return nullptr;
    if (kind == CompoundFile) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !compoundDirectoryIsShallow(file))
            return nullptr;
    }
    if (!gsf())
        return nullptr;

    GError *error = nullptr;
    Ref<GsfInput> input(gsf()->inputStdioNew(QFile::encodeName(path).constData(), &error));
    if (error)
        gsf()->errorFree(error);
    if (!input.p)
        return nullptr;

    error = nullptr;
    GsfInfile *root = kind == CompoundFile ? gsf()->infileMsoleNew(input.p, &error)
                                           : gsf()->infileZipNew(input.p, &error);
    if (error)
        gsf()->errorFree(error);
    if (!root)
        return nullptr;
    return std::unique_ptr<GsfContainer>(new GsfContainer(root));
}

GsfContainer::~GsfContainer()
{
    gsf()->objectUnref(m_root);
}

bool GsfContainer::contains(const QString &memberPath) const
{
    Ref<GsfInput> found(member(m_root, memberPath));
    return found.p != nullptr;
}

std::optional<QByteArray> GsfContainer::read(const QString &memberPath, qint64 maxBytes) const
{
    Ref<GsfInput> found(member(m_root, memberPath));
    if (!found.p)
        return std::nullopt;
    if (gsf()->isInfile(found.p) && gsf()->infileNumChildren(asInfile(found.p)) > 0)
        throw ContainerReadError("container member is a folder");
    const gsf_off_t size = gsf()->inputSize(found.p);
    if (size < 0 || size > maxBytes)
        throw ContainerReadError("container member too large");
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0
        && !gsf()->inputRead(found.p, size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        throw ContainerReadError("container member unreadable");
    return bytes;
}

#include "properties/core/GsfContainer.h"

#include "properties/core/CompoundDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace {

void initGsf()
{
    static std::once_flag once;
    std::call_once(once, gsf_init);
}

// Owns one reference of a GObject.
template<typename T>
struct Ref
{
    explicit Ref(T *object = nullptr) : p(object) {}
    ~Ref()
    {
        if (p)
            g_object_unref(p);
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    T *p;
};

// The child of that name, ignoring case; a new reference or null.
GsfInput *childNamed(GsfInfile *parent, const QString &name)
{
    const int count = gsf_infile_num_children(parent);
    for (int i = 0; i < count; ++i) {
        const char *childName = gsf_infile_name_by_index(parent, i);
        if (childName && QString::fromUtf8(childName).compare(name, Qt::CaseInsensitive) == 0)
            return gsf_infile_child_by_index(parent, i);
    }
    return nullptr;
}

// The member at the path as a new reference, or null.
GsfInput *member(GsfInfile *root, const QString &memberPath)
{
    const QStringList names = memberPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (names.isEmpty())
        return nullptr;
    g_object_ref(root);
    GsfInput *current = GSF_INPUT(root);
    for (const QString &name : names) {
        const Ref<GsfInput> parent(current);
        if (!GSF_IS_INFILE(current))
            return nullptr;
        current = childNamed(GSF_INFILE(current), name);
        if (!current)
            return nullptr;
    }
    return current;
}

} // namespace

std::unique_ptr<GsfContainer> GsfContainer::open(const QString &path, Kind kind)
{
    // A pipe or device would block or never end.
    if (!QFileInfo(path).isFile())
        return nullptr;
    if (kind == CompoundFile) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !compoundDirectoryIsShallow(file))
            return nullptr;
    }
    initGsf();

    GError *error = nullptr;
    Ref<GsfInput> input(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
    if (error)
        g_error_free(error);
    if (!input.p)
        return nullptr;

    error = nullptr;
    GsfInfile *root = kind == CompoundFile ? gsf_infile_msole_new(input.p, &error) : gsf_infile_zip_new(input.p, &error);
    if (error)
        g_error_free(error);
    if (!root)
        return nullptr;
    return std::unique_ptr<GsfContainer>(new GsfContainer(root));
}

GsfContainer::~GsfContainer()
{
    g_object_unref(m_root);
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
    if (GSF_IS_INFILE(found.p) && gsf_infile_num_children(GSF_INFILE(found.p)) > 0)
        throw ContainerReadError("container member is a folder");
    const gsf_off_t size = gsf_input_size(found.p);
    if (size < 0 || size > maxBytes)
        throw ContainerReadError("container member too large");
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    if (size > 0 && !gsf_input_read(found.p, size_t(size), reinterpret_cast<guint8 *>(bytes.data())))
        throw ContainerReadError("container member unreadable");
    return bytes;
}

#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

typedef struct _GsfInfile GsfInfile;

// A member of a container exists but cannot be read whole within the limit.
class ContainerReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A read-only view of a compound file or a zip package through libgsf, which
// only walks the container: what the members hold is read by our own code.
// Member names are matched ignoring case, as both formats compare them.
class GsfContainer
{
public:
    enum Kind { CompoundFile, ZipPackage };

    // Null when the path is no regular file or not a container of that kind;
    // a compound file whose directory libgsf could not walk safely counts as none.
    static std::unique_ptr<GsfContainer> open(const QString &path, Kind kind);
    ~GsfContainer();

    GsfContainer(const GsfContainer &) = delete;
    GsfContainer &operator=(const GsfContainer &) = delete;

    bool contains(const QString &memberPath) const;
    // The member at a "/"-separated path; nothing when there is none. Throws
    // ContainerReadError when it is larger than maxBytes or cannot be read,
    // so a member that inflates without end is never read.
    std::optional<QByteArray> read(const QString &memberPath, qint64 maxBytes) const;

private:
    explicit GsfContainer(GsfInfile *root)
        : m_root(root)
    {}

    GsfInfile *m_root;
};

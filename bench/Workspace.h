#pragma once

#include <QString>
#include <QTemporaryDir>

#include <climits>

// The files one flat-folder case renames: file i is "report-NNNNN<footer>.txt".
// Both sides of a case build their paths with this, so neither keeps a list.
void flatFilePath(char (&out)[PATH_MAX], const char *folder, int i, const char *footer);

// Regular files in a tree and the bytes they hold.
struct TreeSize
{
    qint64 files = 0;
    qint64 bytes = 0;
    bool operator==(const TreeSize &o) const { return files == o.files && bytes == o.bytes; }
};
TreeSize sizeOfTree(const QString &root);
// Whether every regular file under source is under copy with the same bytes,
// and copy holds no other files; every folder, empty ones too, is there, and
// every link leads to the same bytes or is the same link.
bool sameContent(const QString &source, const QString &copy);
// Whether the two files hold the same bytes.
bool sameBytes(const QString &a, const QString &b);

// The bench's temporary folder under $TMPDIR (or /tmp), removed with
// everything in it when the bench ends.
class Workspace
{
public:
    Workspace();
    bool isValid() const { return m_dir.isValid(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // A folder of count files of fileBytes each, named by flatFilePath
    // without a footer.
    bool makeFlatFolder(const QString &folder, int count, int fileBytes = 0) const;
    // A tree two folder levels deep: files in all, bytes in all, four large
    // files holding four fifths of the bytes and many small ones the rest;
    // beside them an empty folder and a link to one of the small files.
    bool makeTree(const QString &root, int files, qint64 bytes) const;
    // One file of bytes that differ throughout.
    bool makeFile(const QString &path, qint64 bytes) const;

private:
    QTemporaryDir m_dir;
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// One local file of a drop. A name whose bytes are no UTF-8 text has no path
// here: any text made of it would name some other file.
struct DroppedFile
{
    QString path;
    bool readableName = true;
};

// The local file a file: URI names, without a trailing "/": an absolute path
// on this machine (no host, "localhost" or this machine's host name, in any
// case), percent escapes decoded; a raw "#", "?" or space is part of the name.
// Nothing for any other URI. A path is not readable when its bytes are no
// UTF-8 text or hold a NUL or U+FFFD, or when it holds a "%" that escapes no
// byte, an escaped "/", or an escape beside a raw "#", "?" or space.
std::optional<DroppedFile> localFileOf(QByteArrayView uri);

// The bytes of a text/uri-list (one URI a line, "#" lines are comments),
// read a line at a time as the drop handles them, so a long list is never
// decoded in one block.
class UriList
{
public:
    UriList() = default;
    explicit UriList(QByteArray bytes)
        : m_bytes(std::move(bytes))
    {}

    // The list of local paths, for callers that hold paths rather than URIs.
    static UriList ofPaths(const QStringList &paths);

    bool isEmpty() const { return m_bytes.isEmpty(); }
    const QByteArray &bytes() const { return m_bytes; }
    // Whether some line names a local file; stops at the first that does and
    // decodes nothing.
    bool holdsLocalFile() const;

    // Reads the list from its start, one local file at a time.
    class Reader
    {
    public:
        explicit Reader(const UriList &list)
            : m_bytes(list.m_bytes)
        {}
        // The next local file; other URIs are passed over. Nothing at the end.
        std::optional<DroppedFile> next();
        // The next URI: a line neither blank nor a comment, without its line
        // end (LF or CR LF) and the blanks before it.
        std::optional<QByteArrayView> nextLine();

    private:
        QByteArray m_bytes; // shares the list's bytes, so it may outlive the list
        qsizetype m_pos = 0;
    };

private:
    QByteArray m_bytes;
};

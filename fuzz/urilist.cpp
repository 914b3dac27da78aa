// A drag's text/uri-list: every local file read from it is an absolute path
// with no NUL or U+FFFD, and a readable one reads back the same from its own
// file: URI.

#include "FuzzInput.h"

#include "droppanel/core/UriList.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const UriList list(fuzz::bytes(data, size));
    UriList::Reader reader(list);
    bool any = false;
    while (const std::optional<DroppedFile> file = reader.next()) {
        any = true;
        if (!file->readableName) {
            fuzz::require(file->path.isEmpty(), "an unreadable name has no path");
            continue;
        }
        const QString &path = file->path;
        fuzz::require(path.startsWith(QLatin1Char('/')), "a path is absolute");
        fuzz::require(!path.contains(QChar(0)), "a path holds no NUL");
        fuzz::require(!path.contains(QChar::ReplacementCharacter), "a path holds no U+FFFD");
        fuzz::require(path.size() == 1 || !path.endsWith(QLatin1Char('/')),
                      "a path has no trailing slash");
        UriList::Reader again(UriList(QUrl::fromLocalFile(path).toEncoded()));
        const std::optional<DroppedFile> back = again.next();
        fuzz::require(back && back->readableName && back->path == path,
                      "a path reads back from its own URI");
    }
    fuzz::require(list.holdsLocalFile() == any, "a list holds a local file when one is read");
    return 0;
}

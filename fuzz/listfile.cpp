// A list file's bytes: whatever list they hold is written and read back the same.

#include "FuzzInput.h"

#include "settings/ListFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::optional<QStringList> entries = ListFiles::decode(fuzz::bytes(data, size));
    if (!entries)
        return 0;
    const std::optional<QStringList> again = ListFiles::decode(ListFiles::encode(*entries));
    fuzz::require(again && *again == *entries, "a list reads back as it was written");
    return 0;
}

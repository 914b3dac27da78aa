// The bytes of a shortcut file.

#include "FuzzInput.h"

#include "properties/core/ShellLink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    parseShellLink(fuzz::bytes(data, size));
    return 0;
}

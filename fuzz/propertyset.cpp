// A property-set stream: its header, the section named first, and every
// value of the low property identifiers through each typed read.

#include "FuzzInput.h"

#include "properties/core/PropertySetStream.h"

namespace {

constexpr qsizetype FirstFormatIdOffset = 28;

template<typename Read> void tryRead(Read read)
{
    try {
        read();
    } catch (const PropertySetError &) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (input.size() < FirstFormatIdOffset + 16)
        return 0;
    try {
        const PropertySetStream stream(input);
        const PropertySection *section =
            stream.section(formatIdFromBytes(input.constData() + FirstFormatIdOffset));
        fuzz::require(section != nullptr,
                      "the first section is found by its own format identifier");
        for (quint32 id = 0; id < 40; ++id) {
            tryRead([&] { section->value(id); });
            tryRead([&] { section->text(id); });
            tryRead([&] { section->cardinal(id); });
            tryRead([&] { section->word(id); });
            tryRead([&] { section->fileTime(id); });
        }
    } catch (const PropertySetError &) {}
    return 0;
}

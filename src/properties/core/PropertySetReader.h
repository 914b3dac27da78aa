#pragma once

#include "platform/Clock.h"
#include "properties/core/ReportPass.h"

// Reads the property sets of a file that no document reader took: the
// summary and document-summary sets fill the report values and bring the
// description block; the media, video and audio sets print lines of their
// own; the other known sets print their heading. Any failure ends the step
// silently, keeping what was already printed.
//
// Only compound files carry property sets here: the sets that Windows keeps
// beside other files on its own file system have nothing to stand for them.
class PropertySetReader : public ReportReader
{
public:
    // A set's stream larger than this is taken as damaged.
    static constexpr qint64 MaxSetBytes = 1024 * 1024;

    // The clock gives the local offset the stored file times are shown in.
    explicit PropertySetReader(const Clock &clock)
        : m_clock(clock)
    {}

    void read(ReportPass &pass) override;

private:
    const Clock &m_clock;
};

#pragma once

// A document read as the property window reads it: the report builder with
// the in-process document readers on their routes.

#include "FuzzInput.h"

#include "platform/Clock.h"
#include "properties/core/DocumentReaders.h"
#include "properties/core/FileTimes.h"
#include "properties/core/PropertyReport.h"

namespace fuzz {

inline void reportDocument(const QString &name, const QByteArray &content)
{
    static const SystemClock clock;
    static const StatxFileTimes times;
    static DocumentReaders readers(clock);
    static PropertyReport report = [] {
        PropertyReport r(times);
        readers.install(r);
        return r;
    }();
    const PropertyReport::Result result = report.build(scratchFile(name, content), 1);
    require(!result.lines.isEmpty(), "a report has at least its header");
}

} // namespace fuzz

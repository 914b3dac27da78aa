#pragma once

#include "properties/core/PlainXmlPart.h"
#include "properties/core/ReportPass.h"

// Reads the document properties of an OpenDocument package (a spreadsheet or
// a text document) from its meta.xml, in process. The package is recognised
// by its content, not by its name. A package without meta.xml is a document
// without properties.
class OdfMetaReader : public ReportReader
{
public:
    // meta.xml is small; more than this is taken as a hostile package.
    static constexpr qint64 DefaultMaxMetaBytes = MaxXmlPartBytes;

    explicit OdfMetaReader(qint64 maxMetaBytes = DefaultMaxMetaBytes)
        : m_maxMetaBytes(maxMetaBytes)
    {}

    // Sets Opened. Throws std::runtime_error when the file is no OpenDocument
    // package or its properties cannot be read: the report of that file ends.
    // A file named as an OpenDocument file (.ods, .odt) that is no package is
    // one that cannot be opened as such; any other file reaches this reader
    // because it was no readable document of its own kind either, so it is
    // reported as a file that cannot be read.
    void read(ReportPass &pass) override;

private:
    const qint64 m_maxMetaBytes;
};

#pragma once

#include <QByteArray>

// Whether a document's property part (an office package's core.xml or
// app.xml, an OpenDocument meta.xml) is one the XML parser may be given. Real
// parts are a few kilobytes of plain elements; a part refused here is read as
// one that is not well-formed:
// - larger than MaxXmlPartBytes;
// - with a document type declaration: neither format allows one, and the
//   entities it declares expand in the parser without a bound on their total
//   (a few hundred bytes become gigabytes);
// - with a tag longer than MaxTagChars: the parser compares every attribute of
//   a tag with every other, so a tag of a hundred thousand attributes holds it
//   for minutes.
// The check reads the part once and parses nothing.
bool isPlainXmlPart(const QByteArray &bytes);

constexpr qint64 MaxXmlPartBytes = 256 * 1024;
constexpr qsizetype MaxTagChars = 16 * 1024;

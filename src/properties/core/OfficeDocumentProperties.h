#pragma once

#include "properties/core/ReportPass.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

// Opens an office document in process, as its application would, and reads
// its thirteen built-in properties (title, subject, comments, author, last
// author, revision number, keywords, category, application name, company,
// manager, creation date, last save time) into the report values.
//
// An OOXML package (a zip holding "[Content_Types].xml") is read from
// docProps/core.xml and docProps/app.xml; a legacy compound file from its
// summary and document-summary property sets. Whatever the file's extension,
// its content decides, as it does for the applications. Dates are written in
// local time in the locale's format. A part or property set that is missing,
// damaged or too large leaves its values empty.
//
// With the values untouched: NotOpened when the file is neither kind of
// document, TooLarge when it is a compound file too large to be read (see
// compoundFileTooLarge).
enum class OfficeDocumentRead { Opened, TooLarge, NotOpened };
OfficeDocumentRead readOfficeDocumentProperties(const QString &path, const QLocale &locale,
                                                ReportValues &values);

// One part of an OOXML package, core.xml or app.xml, read into the values:
// the elements of that part that are children of its root. A part that is
// not well-formed or not plain XML (see isPlainXmlPart) leaves them as they are.
enum class PackagePart { Core, App };
void readPackagePart(PackagePart part, const QByteArray &bytes, const QLocale &locale,
                     ReportValues &values);

#pragma once

#include "properties/core/ReportPass.h"

#include <QDate>
#include <QString>

// Takes one line of the PDF information tool's output into the report values
// when it begins with one of the eight keys the report shows (letter case
// disregarded); any other line changes nothing. A later line of the same key
// replaces the value, except that a producer is joined to a creator after "/".
// Today supplies the year of a date written without one.
void readPdfInfoLine(ReportValues &values, const QString &S, const QDate &today);

// A date as the tool writes it, in the report's form "yyyy/mm/dd hh:nn:ss";
// empty when it is no date. Leaves the process-wide short date format at
// "yyyy/mm/dd hh:nn:ss".
QString pdfInfoDate(const QString &value, const QDate &today);

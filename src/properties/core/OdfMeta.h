#pragma once

#include "properties/core/ReportPass.h"

#include <QByteArray>

// Takes the document properties of an OpenDocument file's meta.xml into the
// report values, as the office suite shows them: title, subject, author
// (initial creator), description, keywords joined with ",", last modifier,
// creation date, generator, the document statistics as "Name=count" joined
// with ",", editing cycles and last save date. Company, manager and version
// number are not touched. A date missing or not valid leaves its value
// empty; the editing cycles count 0 when missing.
// An empty text is a document without properties. False when the text is
// not well-formed XML or not plain (see isPlainXmlPart).
bool readOdfMeta(const QByteArray &xml, ReportValues &values);

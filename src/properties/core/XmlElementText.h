#pragma once

#include <QString>

class QXmlStreamReader;

// The text of the element whose start the reader has just read, the text of
// its child elements included, as readElementText(IncludeChildElements) gives
// it, but read in a loop rather than by recursion: a document that nests
// elements a hundred thousand deep would otherwise overflow the stack. Text
// nested deeper than maxDepth child levels is left out, so such a value is cut.
// The reader stands on the element's end afterwards, or on the error.
QString boundedElementText(QXmlStreamReader &xml, int maxDepth = 64);

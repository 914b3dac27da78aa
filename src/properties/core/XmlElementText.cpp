#include "properties/core/XmlElementText.h"

#include <QXmlStreamReader>

QString boundedElementText(QXmlStreamReader &xml, int maxDepth)
{
    QString text;
    int depth = 0; // child levels below the element
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (depth <= maxDepth)
                text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 0)
                return text;
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

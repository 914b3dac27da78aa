#include "platform/gui/PngIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon pngIcon(const QStringList &paths)
{
    QIcon icon;
    for (const QString &path : paths) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QIcon pngIcon(const QString &path)
{
    return pngIcon(QStringList{path});
}

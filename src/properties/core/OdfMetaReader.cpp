#include "properties/core/OdfMetaReader.h"

#include "platform/Notifier.h"
#include "platform/PathText.h"
#include "properties/core/GsfContainer.h"
#include "properties/core/OdfMeta.h"

#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw std::runtime_error(message.toStdString());
}

[[noreturn]] void fail(int langNum, const char16_t *japanese, const char *english)
{
    fail(langText(langNum, QString::fromUtf16(japanese), QString::fromUtf8(english)));
}

bool namedOpenDocument(const QString &fileName)
{
    const QString extension = asciiUpper(nameExtension(fileName));
    return extension == QLatin1String(".ODS") || extension == QLatin1String(".ODT");
}

} // namespace

void OdfMetaReader::read(ReportPass &pass)
{
    // Nothing has to be started: the reader is always there to open the file.
    pass.Opened = true;

    const std::unique_ptr<GsfContainer> package =
        GsfContainer::open(pass.FileName, GsfContainer::ZipPackage);
    // Every OpenDocument package names its type or lists its parts.
    if (!package
        || !(package->contains(QStringLiteral("mimetype"))
             || package->contains(QStringLiteral("META-INF/manifest.xml")))) {
        if (!namedOpenDocument(pass.FileName))
            fail(unreadableFileText(pass.LangNum));
        fail(pass.LangNum, u"OpenDocument ファイルとして開けません",
             "Unable to open the file as an OpenDocument file");
    }

    bool readable = true;
    try {
        // A missing meta.xml reads as an empty one: a document without properties.
        readable = readOdfMeta(
            package->read(QStringLiteral("meta.xml"), m_maxMetaBytes).value_or(QByteArray()),
            pass.values);
    } catch (const ContainerReadError &) {
        readable = false;
    }
    if (!readable) {
        fail(pass.LangNum, u"ドキュメントのプロパティ (meta.xml) を読み込めません",
             "Unable to read the document properties (meta.xml)");
    }
}

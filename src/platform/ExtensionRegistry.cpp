#include "platform/ExtensionRegistry.h"

#include <QMimeDatabase>

bool MimeExtensionRegistry::isRegistered(const QString &extWithDot) const
{
    if (extWithDot.isEmpty())
        return true;
    const auto known = m_answers.constFind(extWithDot);
    if (known != m_answers.constEnd())
        return *known;
    const bool registered = lookUp(extWithDot);
    m_answers.insert(extWithDot, registered);
    return registered;
}

bool MimeExtensionRegistry::lookUp(const QString &extWithDot) const
{
    // A few glob patterns are case-sensitive ("*.C" is C++, "*.c" is C): asking
    // for the name as given and in lower case matches either way.
    const QString name = QLatin1Char('x') + extWithDot;
    if (!m_database.mimeTypesForFileName(name).isEmpty())
        return true;
    const QString lower = name.toLower();
    return lower != name && !m_database.mimeTypesForFileName(lower).isEmpty();
}

FixedExtensionRegistry::FixedExtensionRegistry(const QStringList &extsWithDot)
{
    for (const QString &ext : extsWithDot)
        add(ext);
}

bool FixedExtensionRegistry::isRegistered(const QString &extWithDot) const
{
    return extWithDot.isEmpty() || m_lowerExts.contains(extWithDot.toLower());
}

void FixedExtensionRegistry::add(const QString &extWithDot)
{
    m_lowerExts.insert(extWithDot.toLower());
}

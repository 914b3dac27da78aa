#pragma once

#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QString>

// Answers whether an extension (with its leading dot, e.g. ".txt") is a
// registered file type. An empty extension answers true.
class ExtensionRegistry
{
public:
    virtual ~ExtensionRegistry() = default;
    virtual bool isRegistered(const QString &extWithDot) const = 0;
};

// Production: the shared MIME-info database, a case-insensitive glob match of
// "x<ext>" against the known file-name patterns. The database does not change
// while the program runs, so each extension is looked up once and its answer
// kept: a drop of thousands of files asks about a handful of extensions.
class MimeExtensionRegistry : public ExtensionRegistry
{
public:
    bool isRegistered(const QString &extWithDot) const override;

private:
    bool lookUp(const QString &extWithDot) const;

    QMimeDatabase m_database;
    mutable QHash<QString, bool>
        m_answers; // by the extension as asked: some globs are case-sensitive
};

// A fixed set, compared without case; the database differs between machines,
// so tests use this.
class FixedExtensionRegistry : public ExtensionRegistry
{
public:
    explicit FixedExtensionRegistry(const QStringList &extsWithDot = {});
    bool isRegistered(const QString &extWithDot) const override;
    void add(const QString &extWithDot);

private:
    QSet<QString> m_lowerExts;
};

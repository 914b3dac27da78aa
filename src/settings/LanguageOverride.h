#pragma once

#include <QString>

// The per-user language override that takes precedence over the settings
// file's language at start (and decides whether the English window texts are
// installed before any window is built). It lives in a small profile file of
// the user's config folder, "<config home>/Murenkai/LocaleOverrides.ini",
// section "Locales", one entry per executable: its full path as the key,
// "JPN" or "ENU" as the value. It is outside the settings folder on purpose:
// creating it never makes a settings folder appear.
class LanguageOverride
{
public:
    // storePath: the profile file; the default is the one in the user's config folder.
    explicit LanguageOverride(const QString &storePath = defaultStorePath());

    static QString defaultStorePath();

    // ReadLocaleReg: langNum := 0 for exactly "JPN", 1 for exactly "ENU" (case
    // matters); anything else, a missing store or entry leaves it unchanged.
    void read(const QString &executablePath, int &langNum) const;

    // The language switch's write, a read-modify-write of the store under an
    // advisory lock on "<store>.lock" beside it. False, with nothing written,
    // when the store cannot be opened (its folder is missing and cannot be
    // created, or the lock file cannot be opened): the
    // caller passes that over silently. Throws ProfileWriteError when the
    // value itself cannot be written.
    bool write(const QString &executablePath, const QString &value);

    static const QString Japanese; // "JPN"
    static const QString English;  // "ENU"

private:
    QString m_storePath;
};

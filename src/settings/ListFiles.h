#pragma once

#include "platform/RegularFile.h"

#include <QString>
#include <QStringList>

#include <optional>

// The three list files beside the settings file: the footer list, the custom
// texts for text-footer removal and the text footers to add. Each has a
// Japanese and an English name; language number 0 picks the first, any other
// number the second, at the moment of reading or writing.
//
// Format: UTF-8, one entry per line. Written as the byte-order mark EF BB BF
// followed by each entry and CR LF after each one (the last included); an
// empty list is the mark alone. Read with the mark optional, lines ending at
// CR LF, LF or CR, no trailing empty entry from a final line end, entries taken
// as they stand. Decoding is strict: one invalid UTF-8 sequence makes the whole
// file unreadable.
namespace ListFiles {

enum class Kind { Footer, CustomText, Adding };

// "$uQorv_Name.Txt" / "$uQorv_Name_ENU.Txt", "$uFtr_Name.Txt" /
// "$uFtr_Name_ENU.Txt", "$uFtrBk_Name.Txt" / "$uFtrBk_Name_ENU.Txt".
QString fileName(Kind kind, int langNum);
// The list's file in the settings folder (MyAppDataPath, with or without a trailing "/").
QString filePath(const QString &settingsFolder, Kind kind, int langNum);

// What a list holds when its file cannot be loaded. Footer: an empty list (the
// caller then leaves the slot combos as they are and skips the rest of that
// step); CustomText: "_kelpa_保護解除" (language 0) or "_kelpa_Unprotected";
// Adding: "_bak", "(bak)", "_org", "(org)", "_old", "(old)". The caller also
// sets the list's current position to 0 for CustomText and Adding.
QStringList fallback(Kind kind, int langNum);

enum class LoadStatus {
    Loaded,     // entries hold the file's list (possibly empty)
    Missing,    // no such file: using and later saving the fallback is fine
    Unreadable, // the file was read but is not valid UTF-8: damaged
    NotRead,    // the file is there but was not read: it cannot be opened, or
                // is no regular file of a sane size (see readSettingsFile)
};

struct LoadResult
{
    LoadStatus status = LoadStatus::Missing;
    QStringList entries; // empty unless Loaded
    // How reading the file went; says why a file was NotRead.
    RegularFileRead::Status file = RegularFileRead::Missing;

    bool loaded() const { return status == LoadStatus::Loaded; }
};

LoadResult load(const QString &path);

// Replaces the file atomically; false on failure (the callers skip a list
// that cannot be written without a word), the old file then untouched.
bool save(const QString &path, const QStringList &entries);

// The file's bytes for a list, and the list from a file's bytes (nullopt when
// not valid UTF-8).
QByteArray encode(const QStringList &entries);
std::optional<QStringList> decode(const QByteArray &bytes);

// Why the user's changes to a list are not saved to its file.
enum class NotSaved {
    FileNotRead, // the file was not read: it may hold any list, however long
    TooLarge,    // the list grew larger than the program reads
};

// Keeps a list file that could not be read from being overwritten by the
// list that stands in for it, and a list the user made too large from being
// lost without a word. The main window notes each load and each change the
// user makes to a list, and asks before every save of that list. A damaged
// file is kept until the user changes the list; a file that was not read at
// all, or one the user's list outgrew, is never replaced.
class SaveGuard
{
public:
    // After loading kind's file: a damaged file or one not read is protected.
    void noteLoad(Kind kind, const LoadResult &result);
    // The user changed the list (added, deleted, edited, cleared entries) to
    // entries: his list may now replace a damaged file. At the first change
    // that is not to be saved (the file was not read, or the list no longer
    // fits a file the program reads), why: the user is to be told, once. The
    // change stays in the session.
    std::optional<NotSaved> noteUserChange(Kind kind, const QStringList &entries);
    // False while the list stands in for a file that could not be read, and
    // once the user's changes are not to be saved.
    bool maySave(Kind kind) const;

private:
    enum class Keep { No, UntilUserChange, Always, AlwaysAndTold };
    Keep m_keep[3] = {Keep::No, Keep::No, Keep::No};
};

// The box at the first change to a list, of file path, that is not saved.
QString changeNotSavedNotice(const QString &path, NotSaved why, int langNum);

} // namespace ListFiles

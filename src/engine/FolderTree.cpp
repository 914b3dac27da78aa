#include "engine/RenameEngine.h"

#include "engine/EngineHost.h"
#include "engine/LongPathRetry.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"

#include <QStringList>

namespace {

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// One backup folder copy, across all levels of its recursion: the files go
// one by one, counted against the limit, and the first stop ends every level.
// A link to a folder is copied as the folder it leads to, except a folder
// already on the way down or inside the copy's own target, which would repeat
// without end: that one is passed over and reported once the copy is through.
// A link that leads nowhere is copied as a link. A stopped copy takes back
// what it made, and only as it made it: what another program saved into it
// meanwhile, or saved over one of its copies, stays, with the folders that
// hold it.
class TreeCopy
{
public:
    TreeCopy(FileSystem &fs, Notifier &notifier, SlicedEventPump &pump, const EngineHost &host,
             int counted)
        : m_fs(fs)
        , m_notifier(notifier)
        , m_pump(pump)
        , m_host(host)
        , m_cpyNum(counted)
    {}

    // target is the caller's new, empty folder; a stopped copy removes it too.
    RenameEngine::FolderCopy copy(const QString &source, const QString &target)
    {
        m_way = {m_fs.realPath(source)};
        m_target = m_fs.realPath(target);
        copyLevel(source, target, true);
        if (m_stopped) {
            takeBack(target);
            return {false, m_cpyNum};
        }
        if (m_loopPassedOver)
            m_notifier.notice(copyFailureText());
        return {true, m_cpyNum};
    }

private:
    void copyLevel(const QString &source, const QString &target, bool topLevel)
    {
        const QString S = withSlash(source);
        const QString D = withSlash(target);
        const auto visit = [&](const FileSystem::Entry &entry) {
            const QString from = S + entry.name;
            const QString to = D + entry.name;
            const bool linkedFolder = entry.isLink && m_fs.directoryExists(from);
            if (entry.isFolder || linkedFolder) {
                if (overLimit())
                    return stop(limitText());
                const QString real =
                    linkedFolder ? m_fs.realPath(from) : withSlash(m_way.last()) + entry.name;
                if (m_way.contains(real) || isInsideTarget(real)) {
                    m_loopPassedOver = true;
                    return true;
                }
                if (!makeFolder(to))
                    return stop(copyFailureText());
                m_way.append(real);
                copyLevel(from, to, false);
                m_way.removeLast();
                m_pump.stepDone();
                return !m_stopped;
            }
            // An editor's lock link, say; it holds no data and is not counted.
            const bool dangling = entry.isLink && !m_fs.fileExists(from);
            if (!(dangling ? Retried::copyLink(m_fs, from, to)
                           : Retried::copyFile(m_fs, from, to, true, m_pump.stepCallback())))
                return stop(copyFailureText());
            record(to);
            if (!dangling)
                ++m_cpyNum;
            if (overLimit())
                return stop(limitText());
            m_pump.stepDone();
            return true;
        };
        if (m_fs.forEachEntry(S, visit) || m_fs.forEachEntry(FileSystem::LongPathPrefix + S, visit))
            return;
        // An unlistable sub-folder would leave a backup that looks complete but
        // lacks its contents, so it stops the copy like a file that can't be
        // copied. At the top the target simply stays empty, which shows.
        if (!topLevel)
            stop(copyFailureText());
    }

    qint64 limit() const { return qint64(m_host.sMag()) * 10; }
    bool overLimit() const { return m_cpyNum > limit(); }

    bool isInsideTarget(const QString &real) const
    {
        return !m_target.isEmpty() && (real == m_target || real.startsWith(withSlash(m_target)));
    }

    // Shows the notice and ends the whole copy; false ends the listing.
    bool stop(const QString &notice)
    {
        m_notifier.notice(notice);
        m_stopped = true;
        return false;
    }

    QString limitText() const
    {
        const QString N = QString::number(limit());
        return langText(
            m_host.langNum(),
            QStringLiteral("コピーファイル数の制限値") + N
                + QStringLiteral("を超えました\n制限値を変更してください"),
            QStringLiteral("The limit of ") + N
                + QStringLiteral(" copy files has been exceeded.\nPlease change the limit value"));
    }

    QString copyFailureText() const
    {
        return langText(
            m_host.langNum(),
            QStringLiteral("【注意】コピーできないファイルがあります\n確認してください"),
            QStringLiteral("【Note】Some files cannot be copied.\nplease confirm"));
    }

    // The target is new, so a folder already at the name is another
    // program's, never one to copy into; it stops the copy as a failure does.
    bool makeFolder(const QString &folder)
    {
        if (Retried::makeFolder(m_fs, folder) != FileSystem::FolderCreation::Created)
            return false;
        record(folder);
        return true;
    }

    void record(const QString &made)
    {
        if (const std::optional<FileIdentity> id = m_fs.identity(made))
            m_made.add(*id);
    }

    // Deepest first, so each folder is empty by the time it goes, unless
    // another program put something in it or saved over a copy in it; then
    // it stays, and so does the target, which the error box reports.
    void takeBack(const QString &target)
    {
        takeBackInside(target);
        if (Retried::removeEmptyFolder(m_fs, target) || !Retried::directoryExists(m_fs, target))
            return;
        m_notifier.error(langText(m_host.langNum(), QStringLiteral("フォルダーが残されています"),
                                  QStringLiteral("Folder left behind")));
    }

    // Only the folders this copy made are gone through: it never copies into
    // one another program made.
    void takeBackInside(const QString &folder)
    {
        const QString F = withSlash(folder);
        const auto visit = [&](const FileSystem::Entry &entry) {
            const QString path = F + entry.name;
            const std::optional<FileIdentity> id = m_fs.identity(path);
            if (!id || !m_made.holds(*id))
                return true;
            if (entry.isFolder) {
                takeBackInside(path);
                Retried::removeEmptyFolder(m_fs, path);
            } else {
                Retried::deleteFile(m_fs, path);
            }
            return true;
        };
        if (!m_fs.forEachEntry(F, visit))
            m_fs.forEachEntry(FileSystem::LongPathPrefix + F, visit);
    }

    FileSystem &m_fs;
    Notifier &m_notifier;
    SlicedEventPump &m_pump;
    const EngineHost &m_host;
    int m_cpyNum; // files of this copy
    bool m_stopped = false;
    QStringList m_way;  // the real paths of the source folders being copied, outermost first
    QString m_target;   // the real path of the copy's own folder
    MadeEntries m_made; // what this copy made
    bool m_loopPassedOver = false;
};

} // namespace

RenameEngine::FolderCopy RenameEngine::CopyFolderTree(const QString &source, const QString &target,
                                                      int counted)
{
    return TreeCopy(m_fs, m_notifier, m_pump, m_host, counted).copy(source, target);
}

#include "engine/RenameEngine.h"

#include "engine/EngineHost.h"
#include "engine/LongPathRetry.h"
#include "platform/EventPump.h"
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
// already on the way down, which would repeat without end: that one is passed
// over and reported once the copy is through.
class TreeCopy
{
public:
    TreeCopy(FileSystem &fs, Notifier &notifier, EventPump &pump, const EngineHost &host,
             int &cpyNum)
        : m_fs(fs)
        , m_notifier(notifier)
        , m_pump(pump)
        , m_host(host)
        , m_cpyNum(cpyNum)
    {}

    bool copy(const QString &source, const QString &target)
    {
        m_way = {m_fs.realPath(source)};
        copyLevel(source, target, true);
        if (m_loopPassedOver && !m_stopped)
            m_notifier.notice(copyFailureText());
        return !m_stopped;
    }

private:
    void copyLevel(const QString &source, const QString &target, bool topLevel)
    {
        const QString S = withSlash(source);
        const QString D = withSlash(target);
        bool First = true;
        const auto visit = [&](const FileSystem::Entry &entry) {
            const bool linkedFolder = entry.isLink && m_fs.directoryExists(S + entry.name);
            if (entry.isFolder || linkedFolder) {
                if (overLimit())
                    return stop(limitText());
                const QString real = linkedFolder ? m_fs.realPath(S + entry.name)
                                                  : withSlash(m_way.last()) + entry.name;
                if (m_way.contains(real)) {
                    m_loopPassedOver = true;
                    return true;
                }
                makePresent(D + entry.name);
                m_way.append(real);
                copyLevel(S + entry.name, D + entry.name, false);
                m_way.removeLast();
                m_pump.processEvents();
                return !m_stopped;
            }
            if (First) {
                makePresent(D);
                First = false;
            }
            if (!Retried::copyFile(m_fs, S + entry.name, D + entry.name, true))
                return stop(copyFailureText());
            ++m_cpyNum;
            if (overLimit())
                return stop(limitText());
            m_pump.processEvents();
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

    // A folder that can't be made is not reported: its first file then fails to copy.
    void makePresent(const QString &folder)
    {
        const QString &P = FileSystem::LongPathPrefix;
        if (!m_fs.directoryExists(folder) && !m_fs.forceDirectories(folder)
            && !m_fs.directoryExists(P + folder))
            m_fs.forceDirectories(P + folder);
    }

    FileSystem &m_fs;
    Notifier &m_notifier;
    EventPump &m_pump;
    const EngineHost &m_host;
    int &m_cpyNum;
    bool m_stopped = false;
    QStringList m_way; // the real paths of the source folders being copied, outermost first
    bool m_loopPassedOver = false;
};

} // namespace

bool RenameEngine::CopyFolderTree(const QString &source, const QString &target)
{
    return TreeCopy(m_fs, m_notifier, m_pump, m_host, cpyNum).copy(source, target);
}

bool DeleteFolderTree(FileSystem &fs, Notifier &notifier, const QString &path, int langNum)
{
    const bool deleted = Retried::deleteTree(fs, path);
    // The delete passes over what it can't remove; a folder that is still
    // there has not been deleted, whatever the delete answered.
    if (deleted && !fs.directoryExists(path))
        return true;
    notifier.error(langText(langNum, QStringLiteral("フォルダーが残されています"),
                            QStringLiteral("Folder left behind")));
    return false;
}

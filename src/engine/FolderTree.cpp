#include "engine/RenameEngine.h"

#include "engine/EngineHost.h"
#include "engine/LongPathRetry.h"
#include "platform/EventPump.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"

namespace {

QString withSlash(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// One backup folder copy, across all levels of its recursion: the files go
// one by one, counted against the limit, and the first stop ends every level.
class TreeCopy
{
public:
    TreeCopy(FileSystem &fs, Notifier &notifier, EventPump &pump, const EngineHost &host,
             int &cpyNum)
        : m_fs(fs), m_notifier(notifier), m_pump(pump), m_host(host), m_cpyNum(cpyNum)
    {
    }

    bool stopped() const { return m_stopped; }

    void copyLevel(const QString &source, const QString &target, bool topLevel)
    {
        const QString S = withSlash(source);
        const QString D = withSlash(target);
        bool First = true;
        const auto visit = [&](const FileSystem::Entry &entry) {
            if (entry.isFolder) {
                if (overLimit())
                    return stop(limitText());
                makePresent(D + entry.name);
                copyLevel(S + entry.name, D + entry.name, false);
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

private:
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
        return langText(m_host.langNum(),
                        QStringLiteral("コピーファイル数の制限値") + N
                            + QStringLiteral("を超えました\n制限値を変更してください"),
                        QStringLiteral("The limit of ") + N
                            + QStringLiteral(" copy files has been exceeded.\nPlease change the limit value"));
    }

    QString copyFailureText() const
    {
        return langText(m_host.langNum(),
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
};

} // namespace

bool RenameEngine::CopyFolderTree(const QString &source, const QString &target)
{
    TreeCopy copy(m_fs, m_notifier, m_pump, m_host, cpyNum);
    copy.copyLevel(source, target, true);
    return !copy.stopped();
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

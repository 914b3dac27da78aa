#pragma once

#include "platform/FileSystem.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <functional>
#include <utility>

// The real file system, except that chosen calls fail. A failure is set per
// call kind and path, compared without the long-path prefix and without a
// trailing "/" (so a prefixed retry and "folder/" hit the same rule);
// firstAttemptOnly lets the retry succeed. Every call is counted and logged
// by kind and path as the caller passed it.
class FaultyFileSystem : public FileSystem
{
public:
    enum Call {
        FileExists,
        DirectoryExists,
        MoveNoReplace,
        MoveReplace,
        CopyFile,
        DeleteFile,
        RemoveEmptyFolder,
        ForceDirectories,
        MakeFolder,
        ForEachEntry,
        DeleteTree,
        CopyTree,
        CopyLink,
    };

    struct Logged
    {
        Call call;
        QString path; // the first path as passed, prefix included
    };

    // Makes call on path fail. An empty path matches every path.
    void failOn(Call call, const QString &path = QString(), bool firstAttemptOnly = false)
    {
        m_rules.append({call, path, firstAttemptOnly, false});
    }

    // Runs action once, just before the first call of that kind on path: what
    // another program does between two calls of an operation.
    void beforeCall(Call call, const QString &path, std::function<void()> action)
    {
        m_steps.append({call, path, std::move(action)});
    }

    // Runs at every call, before its steps and rules: the time each call
    // takes on a fake clock, say.
    std::function<void(Call)> eachCall;

    int count(Call call) const { return m_counts.value(call, 0); }
    int count(Call call, const QString &path) const
    {
        int n = 0;
        for (const Logged &l : log)
            if (l.call == call && samePath(l.path, path))
                ++n;
        return n;
    }

    // A first attempt may be made to fail, so the prefixed retry can answer otherwise.
    bool prefixedRetryCanDiffer() const override { return true; }

    bool fileExists(const QString &path) const override
    {
        return !fails(FileExists, path) && FileSystem::fileExists(path);
    }
    bool directoryExists(const QString &path) const override
    {
        return !fails(DirectoryExists, path) && FileSystem::directoryExists(path);
    }
    Move moveNoReplace(const QString &from, const QString &to) override
    {
        return fails(MoveNoReplace, from) ? Move::Failed : FileSystem::moveNoReplace(from, to);
    }
    bool moveReplace(const QString &from, const QString &to) override
    {
        return !fails(MoveReplace, from) && FileSystem::moveReplace(from, to);
    }
    bool copyFile(const QString &from, const QString &to, bool failIfExists,
                  const Progress &progress = {}) override
    {
        return !fails(CopyFile, from) && FileSystem::copyFile(from, to, failIfExists, progress);
    }
    Copy copyNoReplace(const QString &from, const QString &to,
                       const Progress &progress = {}) override
    {
        return fails(CopyFile, from) ? Copy::Failed : FileSystem::copyNoReplace(from, to, progress);
    }
    bool deleteFile(const QString &path) override
    {
        return !fails(DeleteFile, path) && FileSystem::deleteFile(path);
    }
    bool removeEmptyFolder(const QString &path) override
    {
        return !fails(RemoveEmptyFolder, path) && FileSystem::removeEmptyFolder(path);
    }
    bool forceDirectories(const QString &path) override
    {
        return !fails(ForceDirectories, path) && FileSystem::forceDirectories(path);
    }
    FolderCreation makeFolder(const QString &path) override
    {
        return fails(MakeFolder, path) ? FolderCreation::Failed : FileSystem::makeFolder(path);
    }
    bool forEachEntry(const QString &folder,
                      const std::function<bool(const Entry &)> &visit) const override
    {
        return !fails(ForEachEntry, folder) && FileSystem::forEachEntry(folder, visit);
    }
    bool copyLink(const QString &from, const QString &to) override
    {
        return !fails(CopyLink, from) && FileSystem::copyLink(from, to);
    }
    TreeDelete deleteTree(const QString &path) override
    {
        return fails(DeleteTree, path) ? TreeDelete::Refused : FileSystem::deleteTree(path);
    }
    bool copyTree(const QString &source, const QString &target, bool failIfExists,
                  const Progress &progress = {}) override
    {
        return !fails(CopyTree, source)
            && FileSystem::copyTree(source, target, failIfExists, progress);
    }

    mutable QList<Logged> log;

private:
    static QString plainPath(const QString &path)
    {
        QString plain = stripLongPathPrefix(path);
        while (plain.size() > 1 && plain.endsWith(QLatin1Char('/')))
            plain.chop(1);
        return plain;
    }
    static bool samePath(const QString &a, const QString &b)
    {
        return plainPath(a) == plainPath(b);
    }

    struct Rule
    {
        Call call;
        QString path;
        bool firstAttemptOnly;
        bool used;
    };

    // Logs the call and tells whether a rule makes it fail. The const members
    // of the interface are logged too, hence the mutable state.
    bool fails(Call call, const QString &path) const
    {
        log.append({call, path});
        ++m_counts[call];
        if (eachCall)
            eachCall(call);
        for (Step &step : m_steps) {
            if (step.action && step.call == call && samePath(path, step.path))
                std::exchange(step.action, nullptr)();
        }
        for (Rule &rule : m_rules) {
            if (rule.call != call || (!rule.path.isEmpty() && !samePath(path, rule.path)))
                continue;
            if (rule.firstAttemptOnly) {
                if (rule.used)
                    continue;
                rule.used = true;
            }
            return true;
        }
        return false;
    }

    struct Step
    {
        Call call;
        QString path;
        std::function<void()> action;
    };

    mutable QList<Rule> m_rules;
    mutable QList<Step> m_steps;
    mutable QMap<Call, int> m_counts;
};

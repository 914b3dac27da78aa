#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

// One running instance per user. The first process takes an flock on the lock
// file "FileZQPnl_Mutex" in a private folder and holds it for its whole life
// (the kernel drops it when the process ends, also on a crash). It then
// listens on a local socket in the same folder, where a later start asks "is
// there a window titled Velmora?". The first instance answers from the
// application window's title at that moment (titleProvider) and, when it
// matches, emits raiseRequested so the main window restores itself if
// minimized or else raises itself. The later start ends either way.
//
// The private folder is $XDG_RUNTIME_DIR, or, when that is unset, a folder
// "/tmp/vantiro-<uid>" of mode 0700 created for the purpose; a folder there
// that is not ours (another owner, a link) is refused. Only the same user can
// connect: the folder admits no one else and the peer's uid is checked.
//
// Typical use in main():
//   SingleInstance instance;
//   switch (instance.claim()) {
//   case SingleInstance::Claim::Second:  instance.handOver(); return 0;
//   case SingleInstance::Claim::Failed:  show "プログラムを起動できません。"; return 1;
//   case SingleInstance::Claim::First:   break;
//   }
//   instance.setTitleProvider([] { return <application window's title>; });
//   connect(&instance, &SingleInstance::raiseRequested, mainWindow, ...);
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    static const QString LockName;         // "FileZQPnl_Mutex"
    static const QString ApplicationTitle; // "Velmora"

    // folder: the private folder; the default is the one described above.
    explicit SingleInstance(const QString &folder = defaultFolder(), QObject *parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR when set, else "/tmp/vantiro-<uid>" (not created here).
    static QString defaultFolder();

    enum class Claim {
        First,  // the lock is ours and the channel listens
        Second, // another process holds the lock: call handOver() and end
        Failed, // the private folder or the lock cannot be had safely
    };
    // Takes the lock without waiting. Call once.
    Claim claim();

    // The second start's question. Asks the running instance for a window
    // titled "Velmora"; true when it had one (and has been raised). False when
    // it had none, or could not be reached within timeoutMs. Blocks; needs
    // no event loop.
    bool handOver(int timeoutMs = 3000);

    // First instance: the application window's current title ("" while it has
    // none). Asked afresh for every question; without a provider the answer is
    // "no window".
    void setTitleProvider(std::function<QString()> provider);

    // Drops the lock and stops listening (before a restart starts the next
    // instance). Also done by the destructor.
    void release();

signals:
    // A later start found our window by its title: restore it if minimized,
    // otherwise bring it to the front.
    void raiseRequested();

private:
    bool prepareFolder() const;
    bool startListening();
    void acceptConnections();
    void readRequest(QSocketNotifier *connection);
    void answer(QSocketNotifier *connection, const QByteArray &line);
    void closeConnection(QSocketNotifier *connection);

    QString m_folder;
    int m_lockFd = -1;
    QSocketNotifier *m_listener = nullptr;
    // Open connections of later starts and what each has sent so far.
    QHash<QSocketNotifier *, QByteArray> m_requests;
    std::function<QString()> m_titleProvider;
};

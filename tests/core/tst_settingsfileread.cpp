/*
 * Checks that the settings file and the footer list file are refused when the settings path holds
 * something other than a plain file of allowed size, and that a refused load keeps that file from
 * being saved over. Each row places one kind of entry at the path with place(), loads it through
 * ProfileDocument::load and ListFiles::load, and compares readable(), the load status and
 * SaveGuard::maySave with the row's expected flag.
 */
#include "settings/ListFiles.h"
#include "settings/ProfileDocument.h"
#include "settings/SettingsFileRead.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Kinds of entry place() can put at the settings path; only AtTheLimit is expected to be read.
enum class Stand { Fifo, LinkToDevZero, TooLarge, Folder, AtTheLimit };

// Puts the thing at path.
bool place(Stand stand, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (stand) {
    case Stand::Fifo:
        return mkfifo(name.constData(), 0600) == 0;
    case Stand::LinkToDevZero:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case Stand::TooLarge:
    case Stand::AtTheLimit: {
        QFile file(path);
        const qint64 size = stand == Stand::TooLarge ? 17 * 1024 * 1024 : MaxSettingsFileBytes;
        // The write comes to exactly size bytes, size - 3 filler bytes plus the three of "\r\n[",
        // so AtTheLimit is MaxSettingsFileBytes long and TooLarge 17 * 1024 * 1024 = 17825792
        // bytes.
        return file.open(QIODevice::WriteOnly)
            && file.write(QByteArray(size - 3, 'a') + "\r\n[") == size;
    }
    case Stand::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Stand)

class TestSettingsFileRead : public QObject
{
    Q_OBJECT

private slots:
    void oddFilesAreNotRead_data();
    void oddFilesAreNotRead();
};

void TestSettingsFileRead::oddFilesAreNotRead_data()
{
    // clang-format off
    QTest::addColumn<Stand>("stand");
    QTest::addColumn<bool>("read");

    QTest::newRow("a FIFO") << Stand::Fifo << false;
    QTest::newRow("a link to /dev/zero") << Stand::LinkToDevZero << false;
    QTest::newRow("a file of 17 MB") << Stand::TooLarge << false;
    QTest::newRow("a folder") << Stand::Folder << false;
    QTest::newRow("a file of the largest size read") << Stand::AtTheLimit << true;
    // clang-format on
}

void TestSettingsFileRead::oddFilesAreNotRead()
{
    QFETCH(Stand, stand);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Vantiro.ini"));
    QVERIFY(place(stand, path));

    // Frees a reader stuck on a FIFO, so a failure ends instead of hanging.
    std::atomic<bool> returned{false};
    // Opening the write end of a FIFO lets a reader blocked in open go on. With O_NONBLOCK the
    // open fails at once when no reader waits. For the other entries it only opens and closes them
    // without truncating, or fails, so the checked results do not change.
    std::thread writer([&returned, name = QFile::encodeName(path)] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!returned && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int fd = open(name.constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            close(fd);
    });
    if (!read) {
        // Each of the two reads says so in the log.
        const QRegularExpression logged(QStringLiteral("^Settings: .*Vantiro\\.ini is not read"));
        QTest::ignoreMessage(QtWarningMsg, logged);
        // ignoreMessage also fails the test when the warning never comes, so each refused load
        // must log once.
        QTest::ignoreMessage(QtWarningMsg, logged);
    }
    const auto start = std::chrono::steady_clock::now();
    const ProfileDocument settings = ProfileDocument::load(path);
    const ListFiles::LoadResult list = ListFiles::load(path);
    const auto waited = std::chrono::steady_clock::now() - start;
    // Set before join, so the writer stops waiting instead of sleeping out its full three seconds.
    returned = true;
    writer.join();

    // A reader stuck on the FIFO is freed only after the writer's three seconds, so it breaks this
    // two-second bound and fails here rather than hanging.
    QVERIFY(waited < std::chrono::seconds(2));
    QCOMPARE(settings.readable(), read);
    QCOMPARE(list.status, read ? ListFiles::LoadStatus::Loaded : ListFiles::LoadStatus::NotRead);
    // The start goes on with what an unreadable file gives, and that file is kept.
    ListFiles::SaveGuard guard;
    // maySave follows the noted load: false after NotRead, true after Loaded.
    guard.noteLoad(ListFiles::Kind::Footer, list);
    QCOMPARE(guard.maySave(ListFiles::Kind::Footer), read);
}

QTEST_GUILESS_MAIN(TestSettingsFileRead)
#include "tst_settingsfileread.moc"

// The session's ways of ending the program: the termination signals and the
// session manager's quit request each run the exit-time write once and end
// the event loop; nothing asks.
#include "platform/gui/SessionEnd.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QtTest>

#include <csignal>

class TestSessionEnd : public QObject
{
    Q_OBJECT

private slots:
    void endsOnce_data();
    void endsOnce();
};

void TestSessionEnd::endsOnce_data()
{
    // clang-format off
    QTest::addColumn<int>("signalNumber"); // 0: the session manager's quit request

    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("quit request") << 0;
    // clang-format on
}

void TestSessionEnd::endsOnce()
{
    QFETCH(int, signalNumber);
    int writes = 0;
    SessionEnd sessionEnd([&writes](bool programEnds) { writes += programEnds ? 1 : 100; });
    // Two requests while the loop runs: one write, then the loop ends.
    QTimer::singleShot(0, [signalNumber] {
        for (int i = 0; i < 2; ++i) {
            if (signalNumber)
                std::raise(signalNumber);
            else
                QCoreApplication::postEvent(qGuiApp, new QEvent(QEvent::Quit));
        }
    });
    // A loop that does not end fails the test instead of hanging it.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    deadline.start(5000);

    const int result = QCoreApplication::exec();
    QCoreApplication::removePostedEvents(qGuiApp, QEvent::Quit);

    QCOMPARE(result, 0);

    QCOMPARE(writes, 1);
}

QTEST_MAIN(TestSessionEnd)
#include "tst_sessionend.moc"

// Loaded into a program with LD_PRELOAD: once the first top-level window whose
// title is $STARTUP_PROBE_TITLE is exposed, writes "mapped" to standard output
// and ends the process at once, so the time to that moment can be taken from
// outside, the same way for any Qt program.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdlib>

#include <unistd.h>

namespace {

class MappedWatcher : public QObject
{
public:
    explicit MappedWatcher(QString title)
        : m_title(std::move(title))
    {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            const auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed() && window->title() == m_title) {
                static const char line[] = "mapped\n";
                (void)!::write(STDOUT_FILENO, line, sizeof line - 1);
                ::_exit(0);
            }
        }
        return false;
    }

private:
    QString m_title;
};

void watchForTheWindow()
{
    const QString title = qEnvironmentVariable("STARTUP_PROBE_TITLE");
    QCoreApplication::instance()->installEventFilter(new MappedWatcher(title));
}

// Runs when the application object is built, before any window exists.
struct Registration
{
    Registration() { qAddPreRoutine(watchForTheWindow); }
} registration;

} // namespace

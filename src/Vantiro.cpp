// The program block: one instance per user, the English window texts when the
// language override asks for them, the settings window and the message loop.
#include "main/ProcessControl.h"
#include "main/QorvFMain.h"
#include "main/WindowLanguage.h"
#include "settings/LanguageOverride.h"
#include "platform/SingleInstance.h"
#include "platform/gui/MessageBoxNotifier.h"
#include "platform/gui/SessionEnd.h"

#include <QApplication>
#include <QSystemTrayIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    MessageBoxNotifier notifier(SingleInstance::ApplicationTitle);

    SingleInstance instance;
    switch (instance.claim()) {
    case SingleInstance::Claim::Second:
        instance.handOver();
        return 0;
    case SingleInstance::Claim::Failed:
        notifier.notice(QStringLiteral("プログラムを起動できません。"));
        return 1;
    case SingleInstance::Claim::First:
        break;
    }

    QCoreApplication::setApplicationName(SingleInstance::ApplicationTitle);
    // The program lives on in the notification area and the drop panel with
    // the settings window hidden; it ends through its exit only.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString executablePath = QCoreApplication::applicationFilePath();
    WindowLanguage windowLanguage;
    windowLanguage.install(executablePath, LanguageOverride::defaultStorePath());

    // A restart lets the next instance have the lock before starting it.
    SystemProcessControl processControl(&instance);
    SystemClock clock;
    FileSystem fileSystem;
    MimeExtensionRegistry registry;
    TFrmQorvMain window({executablePath, LanguageOverride::defaultStorePath(), &notifier, &clock,
                         &fileSystem, &registry});
    window.setProcessControl(&processControl);
    notifier.setParentWindow(&window);
    instance.setTitleProvider([&window] { return window.applicationWindowTitle(); });
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window,
                     &TFrmQorvMain::restoreOrRaise);
    // Logout, shutdown or kill: the exit-time write, then the end, silently
    // up to the last window's destruction. A write that fails goes to the
    // log; the session ends anyway.
    SessionEnd sessionEnd([&notifier, &window](bool programEnds) {
        notifier.setQuiet(true);
        window.sessionEnds(programEnds);
        notifier.setQuiet(programEnds);
    });
    window.showAtStart(QSystemTrayIcon::isSystemTrayAvailable());
    return app.exec();
}

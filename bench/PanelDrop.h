#pragma once

#include "RecordingNotifier.h"

#include "platform/Clock.h"
#include "platform/ExtensionRegistry.h"
#include "platform/FileSystem.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TFrmQorvMain;

// The settings window and its drop panel as the program runs them, on
// settings of their own under root: slot 1 adds yyyymmdd on the right behind
// "_", only area 1 is shown, the panel opens with the window.
class PanelDrop
{
public:
    PanelDrop(const QString &root, bool backup);
    ~PanelDrop();

    struct Run
    {
        double seconds = 0;      // from the drag's entry to lastTarget's appearance
        double longestGapMs = 0; // the longest the event loop's 1 ms timer waited
    };
    // A drag of uriList entering the panel over area 1, twenty movements and
    // its drop there, each sent from the running event loop as a window
    // system delivers them; the loop runs until lastTarget exists.
    Run drop(const QByteArray &uriList, const QByteArray &lastTarget);

    // Throws when the program showed any notice.
    void expectNoNotice() const;

private:
    RecordingNotifier m_notifier;
    SystemClock m_clock;
    FileSystem m_fs;
    MimeExtensionRegistry m_registry;
    std::unique_ptr<TFrmQorvMain> m_window;
};

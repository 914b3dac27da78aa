#pragma once

// A document read as the property window reads it: the window itself,
// offscreen, whose report goes into its memo and is painted there, so a
// crash in laying out what a reader gave is a finding too.

#include "FuzzInput.h"

#include "properties/FPrpty.h"

#include <QApplication>

namespace fuzz {

inline void startWindows()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    // The first window loads the fonts; later ones cost only themselves.
    TFPrptyFrm().grab();
}

inline void reportDocument(const QString &name, const QByteArray &content)
{
    TFPrptyFrm window;
    window.show();
    window.UpdateFileSummary(scratchFile(name, content));
    // Painting lays the memo's new lines out, as on screen.
    window.grab();
}

} // namespace fuzz

// The windows are started once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::startWindows();
    return 0;
}

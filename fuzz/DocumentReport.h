#pragma once

// A document read as the property window reads it. Each document target is
// built twice: on its own it gives the file to the report builder with the
// document readers on their routes, so it costs what the readers cost and
// goes deep; built with FUZZ_THROUGH_WINDOW it hands the file to the window
// itself, offscreen, whose report goes into its memo and is painted there,
// so a report that is slow to lay out, or a crash in laying out what a
// reader gave, is a finding too.

#include "FuzzInput.h"

#ifdef FUZZ_THROUGH_WINDOW

#include "properties/FPrpty.h"

#include <QApplication>
#include <QPlainTextEdit>

namespace fuzz {

// One window for the whole run, made and shown before the first input:
// making a window costs a hundred times what a report does.
struct ShownWindow
{
    TFPrptyFrm *window;
    QPlainTextEdit *memo;
};

inline const ShownWindow &shownWindow()
{
    static const ShownWindow shown = [] {
        auto *window = new TFPrptyFrm;
        window->show();
        auto *memo = window->findChild<QPlainTextEdit *>(QStringLiteral("JvMemo1"));
        require(memo != nullptr, "the window has its memo");
        return ShownWindow{window, memo};
    }();
    return shown;
}

inline void reportDocument(const QString &name, const QByteArray &content)
{
    const ShownWindow &shown = shownWindow();
    shown.window->UpdateFileSummary(scratchFile(name, content));
    // Painting the memo lays its new lines out, as on screen; the rest of the
    // window does not change from one report to the next.
    shown.memo->viewport()->grab();
    // Each input starts from an empty memo, so the run does not slow down as
    // the reports pile up.
    shown.memo->clear();
}

} // namespace fuzz

// The application and the window are made once, before the first input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    // The first painting loads the fonts.
    fuzz::shownWindow().window->grab();
    return 0;
}

#else

#include "platform/Clock.h"
#include "properties/core/DocumentReaders.h"
#include "properties/core/FileTimes.h"
#include "properties/core/PropertyReport.h"

namespace fuzz {

inline void reportDocument(const QString &name, const QByteArray &content)
{
    static const SystemClock clock;
    static const StatxFileTimes times;
    static DocumentReaders readers(clock);
    static PropertyReport report = [] {
        PropertyReport r(times);
        readers.install(r);
        return r;
    }();
    const PropertyReport::Result result = report.build(scratchFile(name, content), 1);
    require(!result.lines.isEmpty(), "a report has at least its header");
    for (const QString &line : result.lines)
        require(shownText(line).escapes.isEmpty(),
                "no line holds a character that breaks it or turns it around");
}

} // namespace fuzz

#endif

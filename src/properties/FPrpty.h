#pragma once

#include "platform/Clock.h"
#include "properties/core/DocumentReaders.h"
#include "properties/core/FileTimes.h"
#include "properties/core/PropertyReport.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TFPrptyFrm;
}

// The property window: a non-modal window, kept on top, that collects the
// property reports of the files handed to it and counts them.
class TFPrptyFrm : public QWidget
{
    Q_OBJECT

public:
    explicit TFPrptyFrm(QWidget *parent = nullptr);
    ~TFPrptyFrm() override;

    // Appends the report of the file and, when the report was complete, shows
    // the new count.
    void UpdateFileSummary(const QString &FileName);

    // The report builder, where the readers of the file kinds are installed.
    PropertyReport &report() { return m_report; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormClose();

    std::unique_ptr<Ui::TFPrptyFrm> ui;
    SystemClock m_clock;
    StatxFileTimes m_fileTimes;
    PropertyReport m_report;
    DocumentReaders m_documentReaders;
    int m_reportsRunning = 0;
    bool m_closed = false;
};

// The one property window; null while none is open.
extern TFPrptyFrm *FPrptyFrm;
// Files reported since the window was opened.
extern int CheckCount;
// The outside PDF tool was there when the window was opened.
extern bool PdfInfoExists;

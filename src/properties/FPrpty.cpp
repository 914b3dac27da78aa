#include "properties/FPrpty.h"

#include "ui_FPrpty.h"

#include "settings/ProfileFile.h"
#include "settings/SettingsFile.h"
#include "settings/SharedState.h"
#include "platform/Notifier.h"
#include "properties/FilePropertyCheck.h"
#include "properties/core/PdfInfoReader.h"
#include "platform/WindowPlacement.h"
#include "platform/gui/ButtonCaptions.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

TFPrptyFrm *FPrptyFrm = nullptr;
int CheckCount = 0;
bool PdfInfoExists = false;

namespace {
// The advice area as designed; it grows where its text needs more.
constexpr int DesignedAdviceHeight = 146;
} // namespace

TFPrptyFrm::TFPrptyFrm(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , ui(std::make_unique<Ui::TFPrptyFrm>())
    , m_report(m_fileTimes)
    , m_documentReaders(m_clock)
{
    ui->setupUi(this);
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPixelSize(12);
    setFont(font);
    // The close button as wide as its caption, no wider: at the least width
    // the counter's label needs the rest of the row.
    ui->BitBtn1->setFixedWidth(widthShowingCaption(ui->BitBtn1));
    // Closing this window never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    FormCreate();
}

TFPrptyFrm::~TFPrptyFrm()
{
    if (FPrptyFrm == this)
        FPrptyFrm = nullptr;
}

void TFPrptyFrm::FormCreate()
{
    const SettingsFile PrptyIniFile(sharedState().IniFilePath);
    int left = PrptyIniFile.integer(SettingKey::WindowPC_Left);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // The designed width: the stored one is applied only afterwards.
        const QRect desktop = screen->virtualGeometry();
        left = clampLeftToScreen(left, width(), desktop.left(), desktop.width());
    }
    const int top = PrptyIniFile.integer(SettingKey::WindowPC_Top);
    move(left, top);
    resize(PrptyIniFile.integer(SettingKey::WindowPC_Width),
           PrptyIniFile.integer(SettingKey::WindowPC_Height));
    // The whole advice at the window's width, in its style and language.
    ensurePolished();
    const int adviceHeight = qMax(DesignedAdviceHeight, ui->Panel1->heightForWidth(width()));
    const int memoHeight =
        height() - ui->Panel2->maximumHeight() - ui->Splitter1->handleWidth() - adviceHeight;
    ui->Splitter1->setSizes({adviceHeight, qMax(0, memoHeight)});

    const QFileInfo pdfInfo(sharedState().AppPath + QStringLiteral("xpdf/pdfinfo"));
    PdfInfoExists = pdfInfo.exists() && !pdfInfo.isDir();
    m_report.setPdfInfoExists(PdfInfoExists);
    m_report.setReader(PropertyReport::PdfRoute,
                       new PdfInfoReader(pdfInfo.filePath(), m_clock, this));
    m_documentReaders.install(m_report);

    ui->JvMemo1->clear();
    CheckCount = 0;
}

void TFPrptyFrm::FormClose()
{
    SettingsFile PrptyIniFile(sharedState().IniFilePath);
    PrptyIniFile.setInteger(SettingKey::WindowPC_Left, x());
    PrptyIniFile.setInteger(SettingKey::WindowPC_Top, y());
    PrptyIniFile.setInteger(SettingKey::WindowPC_Width, width());
    PrptyIniFile.setInteger(SettingKey::WindowPC_Height, height());
    PrptyIniFile.commit();
}

void TFPrptyFrm::closeEvent(QCloseEvent *event)
{
    try {
        FormClose();
    } catch (const SettingsTooLargeError &error) {
        // Said once, and the file stays as it is: nothing to keep open for.
        propertyWindowNotifier().error(error.text(sharedState().LangNum));
    } catch (const ProfileWriteError &error) {
        // The placement could not be kept: the window stays open.
        propertyWindowNotifier().error(error.text(sharedState().LangNum));
        event->ignore();
        return;
    } catch (const std::exception &error) {
        propertyWindowNotifier().error(QString::fromLocal8Bit(error.what()));
        event->ignore();
        return;
    }
    event->accept();
    if (FPrptyFrm == this)
        FPrptyFrm = nullptr;
    m_closed = true;
    // A report under way still runs in this object; it frees the window when it ends.
    if (m_reportsRunning == 0)
        deleteLater();
}

void TFPrptyFrm::UpdateFileSummary(const QString &FileName)
{
    ++CheckCount;
    ++m_reportsRunning;
    const PropertyReport::Result result = m_report.build(FileName, sharedState().LangNum);
    --m_reportsRunning;

    if (m_closed) {
        // Closed while the report was being written: its lines go with the window.
        if (m_reportsRunning == 0)
            deleteLater();
        return;
    }
    ui->JvMemo1->appendLines(result.lines, result.escapes);
    if (result.complete)
        ui->Edit1->setText(QString::number(CheckCount));
}

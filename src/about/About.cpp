#include "about/About.h"

#include "ui_About.h"

#include "about/LinkOpener.h"
#include "about/core/AboutHost.h"
#include "about/core/AboutTexts.h"
#include "settings/SettingsLocation.h"
#include "platform/FileSystem.h"
#include "platform/Notifier.h"
#include "platform/gui/TitleBarButtons.h"

#include <QMouseEvent>
#include <QSysInfo>

#include <exception>

TAboutBox *AboutBox = nullptr;

const QString TAboutBox::WebPage = QStringLiteral("https://www.example.com/murenkai/");
const QString TAboutBox::MailAddress = QStringLiteral("murenkai@example.org");

namespace {
const QColor LinkBlue(0, 0, 255);
} // namespace

TAboutBox::TAboutBox(AboutHost &host, Notifier &notifier, FileSystem &fs, LinkOpener &links,
                     QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , ui(new Ui::TAboutBox)
    , m_host(host)
    , m_notifier(notifier)
    , m_fs(fs)
    , m_links(links)
    , m_switch(host, fs, notifier)
{
    ui->setupUi(this);
    withoutMinimizeOrMaximize(this);
    QFont font(QStringLiteral("Meiryo UI"));
    font.setPixelSize(12);
    setFont(font);
    ui->Label3->setText(QStringLiteral("URL: ") + WebPage);
    for (QLabel *link : {ui->Label3, ui->Label4}) {
        link->setMouseTracking(true);
        link->installEventFilter(this);
    }
    connect(ui->OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
    FormCreate();
}

TAboutBox::~TAboutBox()
{
    delete ui;
}

void TAboutBox::FormCreate()
{
    switch (m_host.styleNum()) {
    case 1:
    case 3:
    case 4:
        setLinkColour(ui->Label3, Qt::black);
        setLinkColour(ui->Label4, Qt::black);
        break;
    case 2:
        setLinkColour(ui->Label3, Qt::white);
        setLinkColour(ui->Label4, Qt::white);
        break;
    default:
        break;
    }
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TAboutBox::FormShow()
{
    const int langNum = m_host.langNum();
    ui->Label2->setText(AboutTexts::versionText(AboutTexts::GetFileVersion(), langNum));
    const QString tool =
        SettingsLocation::appPath(m_host.executablePath()) + QStringLiteral("xpdf/pdfinfo");
    ui->Memo1->setPlainText(AboutTexts::pdfNotice(m_fs.fileExists(tool), langNum));
    ui->stxWindowsVersion->setText(AboutTexts::osVersionText(
        QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion()));
    ChkConfigMode();
}

void TAboutBox::ChkConfigMode()
{
    m_switch.ChkConfigMode();
    ui->Button1->setText(m_switch.caption());
}

void TAboutBox::Button1Click()
{
    // Runs inside the modal loop: nothing may escape into it.
    try {
        m_switch.Button1Click();
    } catch (const std::exception &e) {
        m_notifier.error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        m_notifier.error(QStringLiteral("Unknown error"));
    }
    ui->Button1->setText(m_switch.caption());
}

void TAboutBox::Label3DblClick()
{
    m_links.open(QUrl(WebPage));
}

void TAboutBox::Label4Click()
{
    m_links.open(QUrl(QStringLiteral("mailto:") + MailAddress + QStringLiteral("?subject=")
                      + QStringLiteral("問合せ(Vantiro)") + QStringLiteral("&body=")
                      + QStringLiteral("プログラムの不具合、要望など")));
}

// A label's own colour, painted whatever the visual style's sheet says.
void TAboutBox::setLinkColour(QLabel *label, const QColor &colour)
{
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

void TAboutBox::LabelMouseMove(QLabel *label)
{
    setLinkColour(label,
                  m_host.styleNum() == 2 ? palette().color(QPalette::Active, QPalette::Highlight)
                                         : LinkBlue);
}

void TAboutBox::LabelMouseLeave(QLabel *label)
{
    setLinkColour(label, m_host.styleNum() == 2 ? QColor(Qt::white) : QColor(Qt::black));
}

bool TAboutBox::eventFilter(QObject *watched, QEvent *event)
{
    QLabel *label = watched == ui->Label3 ? ui->Label3
        : watched == ui->Label4           ? ui->Label4
                                          : nullptr;
    if (!label)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        LabelMouseMove(label);
        break;
    case QEvent::Leave:
        LabelMouseLeave(label);
        break;
    case QEvent::MouseButtonDblClick:
        if (label == ui->Label3 && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            Label3DblClick();
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (label == ui->Label4 && mouse->button() == Qt::LeftButton
            && label->rect().contains(mouse->position().toPoint()))
            Label4Click();
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void ShowAboutBox(AboutHost &host, Notifier &notifier, FileSystem &fs, QWidget *parent)
{
    DesktopLinkOpener links;
    // Released as soon as it closes: it holds the link opener above.
    const std::unique_ptr<TAboutBox> box =
        std::make_unique<TAboutBox>(host, notifier, fs, links, parent);
    AboutBox = box.get();
    box->exec();
    AboutBox = nullptr;
}

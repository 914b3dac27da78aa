#pragma once

#include "about/core/SettingsSwitch.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TAboutBox;
}
class AboutHost;
class FileSystem;
class LinkOpener;
class Notifier;
class QLabel;

// The About box: title, version, operating system, the notice of the PDF
// tool, the maker's links and the switch between the individual and the
// common settings folder. A new box is made for each showing.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // The maker's web page and mail address.
    static const QString WebPage;
    static const QString MailAddress;

    TAboutBox(AboutHost &host, Notifier &notifier, FileSystem &fs, LinkOpener &links,
              QWidget *parent = nullptr);
    ~TAboutBox() override;

    Ui::TAboutBox *const ui;

    void Button1Click();
    void Label3DblClick();
    void Label4Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    // Shows the switch's offer on the button.
    void ChkConfigMode();
    void setLinkColour(QLabel *label, const QColor &colour);
    void LabelMouseMove(QLabel *label);
    void LabelMouseLeave(QLabel *label);

    AboutHost &m_host;
    Notifier &m_notifier;
    FileSystem &m_fs;
    LinkOpener &m_links;
    SettingsSwitch m_switch;
};

// The box being shown; null while none is.
extern TAboutBox *AboutBox;

// The About action: a fresh box, shown modally over parent, released afterwards.
void ShowAboutBox(AboutHost &host, Notifier &notifier, FileSystem &fs, QWidget *parent);

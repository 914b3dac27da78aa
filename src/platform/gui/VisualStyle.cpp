#include "platform/gui/VisualStyle.h"

#include "platform/gui/Contrast.h"
#include "platform/gui/OutlinedStyle.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>

namespace {

struct Look
{
    const char *name;
    const char *styleSheet; // resource path; none for the platform's own look
    QRgb window, windowText, base, text, button, buttonText, highlight, link;
};

const Look Looks[] = {
    {"Windows", nullptr, 0, 0, 0, 0, 0, 0, 0, 0},
    {"Windows11 Modern Light", ":/styles/windows11-modern-light.qss", 0xf3f3f3, 0x1a1a1a, 0xffffff,
     0x1a1a1a, 0xfdfdfd, 0x1a1a1a, 0x0067c0, 0x0067c0},
    {"Windows Modern Dark SE", ":/styles/windows-modern-dark-se.qss", 0x202020, 0xe8e8e8, 0x1e1e1e,
     0xe8e8e8, 0x333333, 0xe8e8e8, 0x3f6f9f, 0x5fb2f2},
    {"Windows11 Polar Light", ":/styles/windows11-polar-light.qss", 0xeaf1f8, 0x16283a, 0xffffff,
     0x16283a, 0xf7fbff, 0x16283a, 0x1f5f99, 0x1f5f99},
    {"Windows10", ":/styles/windows10.qss", 0xf0f0f0, 0x000000, 0xffffff, 0x000000, 0xe1e1e1,
     0x000000, 0x0078d7, 0x0066cc},
};
constexpr int LookCount = int(sizeof(Looks) / sizeof(Looks[0]));

QPalette paletteOf(const Look &look)
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(look.window));
    palette.setColor(QPalette::WindowText, QColor(look.windowText));
    palette.setColor(QPalette::Base, QColor(look.base));
    palette.setColor(QPalette::AlternateBase, QColor(look.window));
    palette.setColor(QPalette::Text, QColor(look.text));
    palette.setColor(QPalette::Button, QColor(look.button));
    palette.setColor(QPalette::ButtonText, QColor(look.buttonText));
    palette.setColor(QPalette::Highlight, QColor(look.highlight));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(look.link));
    palette.setColor(QPalette::ToolTipBase, QColor(look.base));
    palette.setColor(QPalette::ToolTipText, QColor(look.text));
    return palette;
}

// Disabled texts are dimmed towards their background, but no further than
// keeps them readable.
QPalette withReadableDisabledTexts(QPalette palette)
{
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
    };
    for (const auto &[text, background] : pairs) {
        const QColor behind = palette.color(QPalette::Disabled, background);
        palette.setColor(QPalette::Disabled, text,
                         Contrast::atLeast(behind, palette.color(QPalette::Active, text), behind,
                                           Contrast::Visible + 1.0));
    }
    return palette;
}

bool setOutlinedStyle(const QString &baseName)
{
    QStyle *base = QStyleFactory::create(baseName);
    if (!base)
        return false;
    QApplication::setStyle(new OutlinedStyle(base));
    return true;
}

// Qt's own style as the application started, so style 0 can return to it.
QString builtInStyleName()
{
    static const QString name = QApplication::style()->name();
    return name;
}

bool applyLook(const Look &look)
{
    const QString builtIn = builtInStyleName();
    if (!look.styleSheet) {
        qApp->setStyleSheet(QString());
        if (!setOutlinedStyle(builtIn))
            return false;
        QApplication::setPalette(QPalette()); // back to the system palette
        QApplication::setPalette(withReadableDisabledTexts(QApplication::palette()));
        return true;
    }
    QFile sheet(QString::fromLatin1(look.styleSheet));
    if (!sheet.open(QIODevice::ReadOnly))
        return false;
    if (!setOutlinedStyle(QStringLiteral("Fusion")))
        return false;
    QApplication::setPalette(withReadableDisabledTexts(paletteOf(look)));
    qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
    return true;
}

} // namespace

QString VisualStyle::name(int styleNum)
{
    return styleNum >= 0 && styleNum < LookCount ? QString::fromLatin1(Looks[styleNum].name)
                                                 : QString();
}

bool VisualStyle::apply(int styleNum)
{
    if (styleNum < 0 || styleNum >= LookCount)
        return false;
    // Setting a style again re-polishes every widget; the window applies its
    // stored style before its widgets exist and once more when it reads it.
    static int appliedNum = -1;
    static QPointer<QStyle> appliedStyle;
    if (styleNum == appliedNum && appliedStyle && QApplication::style() == appliedStyle)
        return true;
    if (!applyLook(Looks[styleNum]))
        return false;
    appliedNum = styleNum;
    appliedStyle = QApplication::style();
    return true;
}

#include "platform/gui/ButtonCaptions.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

int widthShowingCaption(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Any width larger than the chrome: only the difference counts.
    option.rect.setWidth(1000);
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // "&&" stands for one "&"; a single "&" only underlines the next letter.
    static const QRegularExpression mnemonic(QStringLiteral("&(.)"));
    QString drawn = button->text();
    drawn.replace(mnemonic, QStringLiteral("\\1"));
    int needed = button->fontMetrics().horizontalAdvance(drawn);
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    return needed + option.rect.width() - contents.width();
}

void widenButtonsToTheirCaptions(QWidget *root)
{
    // A style sheet reaches the buttons when they are polished, at the latest.
    root->ensurePolished();
    for (QPushButton *button : root->findChildren<QPushButton *>()) {
        const int needed = widthShowingCaption(button);
        if (button->maximumWidth() < needed)
            button->setMaximumWidth(needed);
    }
}

#include "main/PanelDialogs.h"

#include "main/FullColorGroup.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("PanelDialogs", text);
}

void showColor(QPushButton *button, quint32 color)
{
    QPixmap swatch(16, 16);
    swatch.fill(FullColorGroup::toQColor(color));
    button->setIcon(QIcon(swatch));
}

} // namespace

// Qt's font dialog has no colour: it is embedded with a colour button and an
// Apply button beside it.
std::optional<PanelFontChoice>
QtPanelDialogs::chooseFont(const PanelFontChoice &initial,
                           const std::function<void(const PanelFontChoice &)> &apply)
{
    QDialog dialog(m_parent);
    dialog.setWindowTitle(tr("フォント"));
    auto *fonts = new QFontDialog(initial.font, &dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOption(QFontDialog::NoButtons);
    // Esc reaches the embedded chooser first, which would hide only itself.
    QObject::connect(fonts, &QDialog::rejected, &dialog, &QDialog::reject);

    quint32 color = initial.color;
    auto *colorButton = new QPushButton(tr("色(&C)..."), &dialog);
    showColor(colorButton, color);
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        if (const std::optional<quint32> chosen = chooseColor(color)) {
            color = *chosen;
            showColor(colorButton, color);
        }
    });

    auto *buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, &dialog, [&] {
        apply({fonts->currentFont(), color});
    });

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(colorButton);
    bottom->addStretch();
    bottom->addWidget(buttons);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(fonts);
    layout->addLayout(bottom);

    fonts->show();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return PanelFontChoice{fonts->currentFont(), color};
}

std::optional<quint32> QtPanelDialogs::chooseColor(quint32 initial)
{
    const QColor chosen = QColorDialog::getColor(FullColorGroup::toQColor(initial), m_parent);
    if (!chosen.isValid())
        return std::nullopt;
    return FullColorGroup::fromQColor(chosen);
}

#pragma once

#include <QFont>

#include <functional>
#include <optional>

class QWidget;

// The drop panel's font as its dialog edits it: the font and its colour
// (red in the lowest byte).
struct PanelFontChoice
{
    QFont font;
    quint32 color = 0;
};

// The settings window's modal dialogs for the panel's look, behind an
// interface so that tests answer them.
class PanelDialogs
{
public:
    virtual ~PanelDialogs() = default;

    // The font dialog; apply runs at each press of its Apply button. Nothing
    // when cancelled.
    virtual std::optional<PanelFontChoice>
    chooseFont(const PanelFontChoice &initial,
               const std::function<void(const PanelFontChoice &)> &apply) = 0;
    // The colour dialog, initial preselected. Nothing when cancelled.
    virtual std::optional<quint32> chooseColor(quint32 initial) = 0;
};

class QtPanelDialogs : public PanelDialogs
{
public:
    explicit QtPanelDialogs(QWidget *parent)
        : m_parent(parent)
    {}

    std::optional<PanelFontChoice>
    chooseFont(const PanelFontChoice &initial,
               const std::function<void(const PanelFontChoice &)> &apply) override;
    std::optional<quint32> chooseColor(quint32 initial) override;

private:
    QWidget *m_parent;
};

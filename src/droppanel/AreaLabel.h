#pragma once

#include <QLabel>

// A drop area: its caption is drawn in the area's own font and text colour,
// whatever a visual style's sheet says about the colour of texts; the style
// reaches the panel's border only.
class AreaLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The least height at which the caption shows whole.
    int readableHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Every control state can be seen in each of the five visual styles: the
// outlines of check boxes, radio buttons, text fields and slider handles, the
// check marks, the selected list row and the texts stand out from what
// surrounds them by a contrast of at least 3:1, measured on the rendered
// controls.
#include "platform/gui/Contrast.h"
#include "platform/gui/VisualStyle.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QtTest>

#include <map>

namespace {

// A settings page with each control in each state, spaced so that the page
// shows around every control.
struct Board
{
    // Row 0 holds enabled controls and row 1 disabled ones. Columns 0 and 1 are unchecked and
    // checked check boxes, columns 2 and 3 are the same for radio buttons, then come a push
    // button, a line edit and a slider. The list spans both rows in column 7.
    Board()
    {
        auto *grid = new QGridLayout(page);
        // Twelve pixels of margin and spacing leave page showing around each control, so
        // besides(), which reads 4 pixels up and to the left of a control's corner, lands on the
        // page.
        grid->setContentsMargins(12, 12, 12, 12);
        grid->setSpacing(12);
        for (int row = 0; row < 2; ++row) {
            const bool enabled = row == 0;
            for (int column = 0; column < 2; ++column) {
                const bool on = column == 1;
                auto *check = new QCheckBox(QStringLiteral("Mwk"), page);
                check->setChecked(on);
                check->setEnabled(enabled);
                checks[{enabled, on}] = check;
                grid->addWidget(check, row, column);
                auto *radio = new QRadioButton(QStringLiteral("Mwk"), page);
                // Radio buttons that share a parent are auto-exclusive by default; without this,
                // only one of the four could stay checked.
                radio->setAutoExclusive(false);
                radio->setChecked(on);
                radio->setEnabled(enabled);
                radios[{enabled, on}] = radio;
                grid->addWidget(radio, row, 2 + column);
            }
            auto *button = new QPushButton(QStringLiteral("Mwk"), page);
            button->setEnabled(enabled);
            buttons[enabled] = button;
            grid->addWidget(button, row, 4);
            auto *edit = new QLineEdit(QStringLiteral("Mwk"), page);
            edit->setEnabled(enabled);
            edits[enabled] = edit;
            grid->addWidget(edit, row, 5);
            auto *slider = new QSlider(Qt::Horizontal, page);
            slider->setRange(0, 100);
            slider->setValue(40);
            slider->setMinimumWidth(80);
            slider->setEnabled(enabled);
            sliders[enabled] = slider;
            grid->addWidget(slider, row, 6);
        }
        list->addItems({QStringLiteral("Mwk"), QStringLiteral("Mwk")});
        list->setCurrentRow(1);
        // Exactly two rows plus the frame, so face() counts no empty list area.
        list->setFixedHeight(list->sizeHintForRow(0) * 2 + 2 * list->frameWidth());
        grid->addWidget(list, 0, 7, 2, 1);
        // addTab reparents the page to the tab widget, which deletes it together with the board.
        tabs.addTab(page, QStringLiteral("Page"));
    }

    QTabWidget tabs;
    QWidget *page = new QWidget;
    std::map<std::pair<bool, bool>, QAbstractButton *> checks; // by enabled, checked
    std::map<std::pair<bool, bool>, QAbstractButton *> radios;
    std::map<bool, QPushButton *> buttons; // by enabled
    std::map<bool, QLineEdit *> edits;
    std::map<bool, QSlider *> sliders;
    // Declared after page, so page already exists when this initializer runs.
    QListWidget *list = new QListWidget(page);
};

// Moves a rect from widget's coordinates into the grabbed widget's coordinates, keeping its size,
// which are the coordinates the image is read in.
QRect onImage(const QWidget *image, const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(image, rect.topLeft()), rect.size());
}

// The highest contrast of any pixel in rect against colour.
double standsOut(const QImage &image, const QRect &rect, const QColor &colour)
{
    // Starts at 1, so an empty rect gives 1 and counts as faint. QRect's right() and bottom() are
    // inclusive, so the loops visit every pixel of rect.
    double best = 1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, Contrast::ratio(image.pixelColor(x, y), colour));
    return best;
}

// The highest contrast between the pixels at the same place in two rects.
double differs(const QImage &image, const QRect &a, const QRect &b)
{
    // Walks a's size from both top-left corners, so b must be at least as large; here both are
    // indicators of the same kind of control.
    double best = 1;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            best = std::max(best,
                            Contrast::ratio(image.pixelColor(a.topLeft() + QPoint(x, y)),
                                            image.pixelColor(b.topLeft() + QPoint(x, y))));
    return best;
}

// The colour most of rect shows.
QColor face(const QImage &image, const QRect &rect)
{
    // Counts exact RGB values; on a tie max_element keeps the first, which in the ordered map is
    // the lowest QRgb.
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    return QColor::fromRgb(
        std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
            return a.second < b.second;
        })->first);
}

// The page just beside the control.
QColor besides(const QImage &image, const QWidget *imageWidget, const QWidget *control)
{
    // The pixel 4 up and 4 left of the control's top-left corner, inside the 12-pixel margin or
    // spacing.
    const QPoint corner = control->mapTo(imageWidget, QPoint(0, 0));
    return image.pixelColor(corner - QPoint(4, 4));
}

QRect indicatorOf(const QAbstractButton *button)
{
    // initFrom gives the option the button's rect in the button's own coordinates, so the result
    // needs onImage before pixels are read.
    QStyleOptionButton option;
    option.initFrom(button);
    const bool check = qobject_cast<const QCheckBox *>(button);
    return button->style()->subElementRect(
        check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
}

QRect labelOf(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    // Check boxes and radio buttons get their contents rect; anything else is treated as a push
    // button.
    const QStyle::SubElement element = qobject_cast<const QCheckBox *>(button)
        ? QStyle::SE_CheckBoxContents
        : qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
                                                     : QStyle::SE_PushButtonContents;
    return button->style()->subElementRect(element, &option, button);
}

QString stateName(bool enabled, bool on = false)
{
    // For example, stateName(false, true) gives "disabled checked" and stateName(true) gives
    // "enabled".
    return QString::fromLatin1(enabled ? "enabled" : "disabled")
        + (on ? QStringLiteral(" checked") : QString());
}

} // namespace

class TestStyleContrast : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Q_INIT_RESOURCE(vantiro); }
    // Puts style 0 back after all rows.
    void cleanupTestCase() { VisualStyle::apply(0); }
    void everyStateStandsOut_data();
    void everyStateStandsOut();
};

void TestStyleContrast::everyStateStandsOut_data()
{
    // clang-format off
    QTest::addColumn<int>("style");
    // One row per visual style, 0 to 4, named by the style's name.
    for (int style = 0; style <= 4; ++style)
        QTest::newRow(qPrintable(VisualStyle::name(style))) << style;
    // clang-format on
}

void TestStyleContrast::everyStateStandsOut()
{
    QFETCH(int, style);
    QVERIFY(VisualStyle::apply(style));
    Board board;
    board.tabs.show();
    // Waits until the window is on screen, so the grab shows drawn controls.
    QVERIFY(QTest::qWaitForWindowExposed(&board.tabs));
    const QImage image = board.tabs.grab().toImage();
    const QWidget *canvas = &board.tabs;
    QStringList faint;
    // Collects every contrast below Contrast::Visible, such as "check box enabled outline
    // (2.47:1)", so that one failure lists every faint part at once.
    const auto need = [&faint](double contrast, const QString &what) {
        if (contrast < Contrast::Visible)
            faint << QStringLiteral("%1 (%2:1)").arg(what).arg(contrast, 0, 'f', 2);
    };

    for (const auto *kinds : {&board.checks, &board.radios}) {
        const QString kind =
            kinds == &board.checks ? QStringLiteral("check box") : QStringLiteral("radio button");
        for (const bool enabled : {true, false}) {
            for (const bool on : {false, true}) {
                const QAbstractButton *button = kinds->at({enabled, on});
                const QColor page = besides(image, canvas, button);
                const QString name = kind + QLatin1Char(' ') + stateName(enabled, on);
                // An outline or label passes when any one of its pixels reaches the needed
                // contrast against the nearby page.
                need(standsOut(image, onImage(canvas, button, indicatorOf(button)), page),
                     name + " outline");
                need(standsOut(image, onImage(canvas, button, labelOf(button)), page),
                     name + " text");
            }
            const QAbstractButton *off = kinds->at({enabled, false});
            const QAbstractButton *on = kinds->at({enabled, true});
            // The check mark is the largest pixel-wise difference between the checked and
            // unchecked indicators of the same enabled state.
            need(differs(image, onImage(canvas, on, indicatorOf(on)),
                         onImage(canvas, off, indicatorOf(off))),
                 kind + " check mark, " + stateName(enabled));
        }
    }
    for (const bool enabled : {true, false}) {
        const QPushButton *button = board.buttons.at(enabled);
        const QRect buttonRect = onImage(canvas, button, button->rect());
        // The label is measured against the button's own most common colour, not against the page.
        need(standsOut(image, onImage(canvas, button, labelOf(button)), face(image, buttonRect)),
             "push button text, " + stateName(enabled));

        const QLineEdit *edit = board.edits.at(enabled);
        const QRect field = onImage(canvas, edit, edit->rect());
        const QColor page = besides(image, canvas, edit);
        // Keeps the field's top two pixel rows: for a 22-pixel field the bottom moves up by 20.
        // That strip is measured against the page.
        const QRect border = field.adjusted(0, 0, 0, -(field.height() - 2));
        need(standsOut(image, border, page), "text field outline, " + stateName(enabled));
        // Text is looked for 3 pixels inside each side, against the field's own most common
        // colour.
        need(standsOut(image, field.adjusted(3, 3, -3, -3), face(image, field)),
             "text field text, " + stateName(enabled));
    }
    for (const bool enabled : {true, false}) {
        const QSlider *slider = board.sliders.at(enabled);
        // subControlRect places the handle from the option's range and position, which initFrom
        // does not fill, so they are copied from the slider.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = option.sliderValue = slider->value();
        const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &option,
                                                             QStyle::SC_SliderHandle, slider);
        need(standsOut(image, onImage(canvas, slider, handle), besides(image, canvas, slider)),
             "slider handle, " + stateName(enabled));
    }
    const QListWidget *list = board.list;
    // Item rects are in viewport coordinates, so they are mapped from the viewport rather than
    // from the list.
    const QRect selected = onImage(canvas, list->viewport(), list->visualItemRect(list->item(1)));
    const QRect other = onImage(canvas, list->viewport(), list->visualItemRect(list->item(0)));
    need(standsOut(image, selected, face(image, selected)), "selected list row text");
    // The two rows' most common colours must differ enough for the selection itself to be seen.
    need(Contrast::ratio(face(image, selected), face(image, other)), "selected list row");

    // The failure names the style and lists every faint part.
    QVERIFY2(faint.isEmpty(),
             qPrintable(VisualStyle::name(style) + QStringLiteral(": ") + faint.join(", ")));
}

QTEST_MAIN(TestStyleContrast)
#include "tst_stylecontrast.moc"

// Frames show their whole caption on the frame's top line, as the forms are
// laid out for: a control placed just below a frame's top edge is inside it.
// A field shown on grey keeps its text readable, disabled or not. A label
// shows its text as typed, also one that looks like markup. A list's
// selection and frame are blue only while the list has the keyboard, grey
// otherwise; its frame shows on every side on a desktop scaled by a
// fraction.
#include "platform/ui/Japanese.h"
#include "platform/ui/Style.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QRect captionRect(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
}

// The first row from the top whose leftmost pixel is not the background.
int frameLineRow(QGroupBox& box)
{
    const QImage image = box.grab().toImage();
    const QRgb background = image.pixel(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(0, y) != background)
            return y;
    }
    return -1;
}

// The relative luminance of a colour, as contrast ratios are reckoned.
double luminance(QColor colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The contrast between the darkest pixel of a field's text and its
// background, the colour of most of its pixels.
double textContrast(QWidget& field)
{
    const QImage image = field.grab().toImage();
    QHash<QRgb, int> counts;
    double darkest = 1;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            ++counts[image.pixel(x, y)];
            darkest = std::min(darkest, luminance(image.pixelColor(x, y)));
        }
    }
    const QRgb background = std::max_element(counts.begin(), counts.end()).key();
    return (luminance(QColor(background)) + 0.05) / (darkest + 0.05);
}

// Whether each side of `control`'s frame (left, top, right, bottom) shows in
// its window drawn at `scale` screen pixels to a logical one: a pixel of the
// frame's colour within a pixel of where the side stands, across its middle.
std::array<bool, 4> shownSides(QWidget& window, const QWidget& control, double scale, const QColor& frame)
{
    QImage image((QSizeF(window.size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    window.render(&image);
    const QRectF logical(control.geometry());
    const QRect placed(QRectF(logical.topLeft() * scale, logical.size() * scale).toRect());
    const auto shows = [&](int from, int to, bool across) {
        for (int i = from; i <= to; ++i) {
            const QColor pixel =
                across ? image.pixelColor(i, placed.center().y()) : image.pixelColor(placed.center().x(), i);
            if (pixel.rgb() == frame.rgb())
                return true;
        }
        return false;
    };
    return {shows(placed.left() - 1, placed.left() + 1, true), shows(placed.top() - 1, placed.top() + 1, false),
            shows(placed.right() - 1, placed.right() + 1, true),
            shows(placed.bottom() - 1, placed.bottom() + 1, false)};
}

class StyleTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        ui::installJapanese(*qApp);
        ui::installStyle(*qApp);
    }
};

TEST_F(StyleTest, AFrameShowsItsWholeCaptionOnItsTopLine)
{
    for (const char* title : {"【制限分布】", "【エラーチェック指定】", "「フリガナ」の書式", "性別"}) {
        SCOPED_TRACE(title);
        QGroupBox box(QString::fromUtf8(title));
        box.resize(300, 80);
        const QRect caption = captionRect(box);
        EXPECT_GE(caption.width(), box.fontMetrics().horizontalAdvance(box.title()));
        const int line = frameLineRow(box);
        EXPECT_GE(line, caption.top());
        EXPECT_LE(line, caption.center().y() + 1);
    }
}

// A desktop in a dark colour scheme hands the program a dark palette; the
// forms' own light colours would then carry its light text.
TEST_F(StyleTest, ADarkDesktopLeavesTheFormsTextReadableOnTheirOwnColours)
{
    QPalette dark;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        dark.setColor(role, QColor(45, 45, 45));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(238, 238, 238));
    QApplication::setPalette(dark);
    ui::installStyle(*qApp);

    QWidget window;
    window.resize(300, 100);
    QLabel hint(QStringLiteral("入力例： 2000/4/1"), &window);
    hint.setStyleSheet(QStringLiteral("color: #0000ff;"));
    QLabel bar(QStringLiteral("Record: 1"), &window);
    bar.setAutoFillBackground(true);
    QPalette peach = bar.palette();
    peach.setColor(QPalette::Window, QColor(255, 224, 192));
    bar.setPalette(peach);
    QLineEdit box(QStringLiteral("正社員"), &window);
    for (QWidget* shown : {static_cast<QWidget*>(&hint), static_cast<QWidget*>(&bar), static_cast<QWidget*>(&box)}) {
        SCOPED_TRACE(shown->metaObject()->className());
        shown->resize(200, 28);
        EXPECT_GE(textContrast(*shown), 4.5);
    }
}

TEST_F(StyleTest, AGreyedFieldKeepsItsTextReadableWhileDisabled)
{
    QLineEdit box(QStringLiteral("156-0054 東京都"));
    QComboBox choice;
    choice.addItem(QStringLiteral("東京都"));
    for (QWidget* field : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&choice)}) {
        SCOPED_TRACE(field->metaObject()->className());
        field->resize(200, 28);
        ui::greyField(field);
        for (bool enabled : {true, false}) {
            field->setEnabled(enabled);
            EXPECT_GE(textContrast(*field), 4.5) << (enabled ? "enabled" : "disabled");
        }
        ui::greyField(field, false);
        EXPECT_TRUE(field->styleSheet().isEmpty());
    }
}

TEST_F(StyleTest, ALabelShowsTextThatLooksLikeMarkupAsTyped)
{
    QLabel typed(QStringLiteral("<b></b>"));
    typed.ensurePolished();
    EXPECT_EQ(typed.textFormat(), Qt::PlainText);
    EXPECT_GT(typed.sizeHint().width(), typed.fontMetrics().horizontalAdvance(QStringLiteral("<b>")));
    QLabel markup(QStringLiteral("<b>表</b>"));
    markup.setTextFormat(Qt::RichText);
    markup.ensurePolished();
    EXPECT_EQ(markup.textFormat(), Qt::RichText);
}

TEST_F(StyleTest, ASelectedRowIsBlueOnlyWhileItsListHasTheKeyboard)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new QTableWidget(3, 1, &window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(other);
    for (int row = 0; row < 3; ++row)
        list->setItem(row, 0, new QTableWidgetItem(QStringLiteral("000%1").arg(row)));
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->selectRow(1);
    window.show();
    QApplication::setActiveWindow(&window);
    const auto selectedColour = [list] {
        const QRect row = list->visualRect(list->model()->index(1, 0));
        return list->viewport()->grab().toImage().pixelColor(row.left() + 2, row.center().y());
    };
    const auto isGrey = [](const QColor& c) { return c.red() == c.green() && c.green() == c.blue(); };
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    const QColor focused = selectedColour();
    EXPECT_GT(focused.blue(), focused.red() + 64) << qPrintable(focused.name());
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    const QColor away = selectedColour();
    EXPECT_TRUE(isGrey(away)) << qPrintable(away.name());
    EXPECT_LT(away.lightness(), list->palette().color(QPalette::Base).lightness()) << "the selection still shows";
}

// A list the keys go to is framed in blue, also with no current row whose
// focus frame would show it, whatever the shape of its frame; the frame is
// grey again once the keys go elsewhere.
TEST_F(StyleTest, AListIsFramedInBlueWhileItHasTheKeyboard)
{
    for (const QFrame::Shape shape : {QFrame::StyledPanel, QFrame::Box}) {
        SCOPED_TRACE(shape);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QTableWidget(3, 1, &window);
        list->setFrameShape(shape);
        auto* other = new QLineEdit(&window);
        layout->addWidget(list);
        layout->addWidget(other);
        list->setCurrentIndex({});
        window.show();
        QApplication::setActiveWindow(&window);
        const auto frameColour = [list] { return list->grab().toImage().pixelColor(0, list->height() / 2); };
        list->setFocus();
        ASSERT_TRUE(list->hasFocus());
        ASSERT_FALSE(list->currentIndex().isValid());
        const QColor focused = frameColour();
        EXPECT_GT(focused.blue(), focused.red() + 64) << qPrintable(focused.name());
        other->setFocus();
        ASSERT_TRUE(other->hasFocus());
        const QColor away = frameColour();
        EXPECT_LT(away.blue(), away.red() + 32) << qPrintable(away.name());
    }
}

// At 125 %, 150 % or 175 % a list's place falls between two pixels of the
// screen on some sides, by where it stands; its frame shows on every side
// there, in the colour it has unscaled, as a list, a grid and a text box do,
// and blue while a list or grid has the keyboard.
TEST_F(StyleTest, AFrameShowsOnEverySideOnADesktopScaledByAFraction)
{
    QWidget window;
    window.resize(518, 318);
    QLineEdit other(&window);
    other.setGeometry(400, 10, 100, 24);
    QListWidget list(&window);
    list.addItem(QStringLiteral("定期評価"));
    QTableWidget grid(2, 2, &window);
    QTextEdit text(&window);
    const std::array<QAbstractScrollArea*, 3> controls{&list, &grid, &text};
    window.show();
    QApplication::setActiveWindow(&window);
    other.setFocus();
    list.setGeometry(32, 60, 280, 208);
    const QColor unscaled = list.grab().toImage().pixelColor(0, list.height() / 2);
    const QColor blue = window.palette().color(QPalette::Highlight);
    const QRect places[] = {{32, 60, 280, 208}, {33, 61, 281, 209}, {31, 61, 280, 208}, {33, 60, 281, 208}};
    for (QAbstractScrollArea* control : controls) {
        for (QAbstractScrollArea* shown : controls)
            shown->setVisible(shown == control);
        const bool itemView = qobject_cast<QAbstractItemView*>(control);
        for (const bool keyboard : {false, true}) {
            (keyboard ? static_cast<QWidget*>(control) : &other)->setFocus();
            for (const double scale : {1.25, 1.5, 1.75}) {
                for (const QRect& place : places) {
                    SCOPED_TRACE(testing::Message()
                                 << control->metaObject()->className() << (keyboard ? " keyboard " : " ") << scale
                                 << " " << place.x() << "," << place.y() << " " << place.width() << "x"
                                 << place.height());
                    control->setGeometry(place);
                    const auto sides = shownSides(window, *control, scale, keyboard && itemView ? blue : unscaled);
                    EXPECT_TRUE(sides[0]) << "left";
                    EXPECT_TRUE(sides[1]) << "top";
                    EXPECT_TRUE(sides[2]) << "right";
                    EXPECT_TRUE(sides[3]) << "bottom";
                }
            }
        }
    }
}

} // namespace

// Frames show their whole caption on the frame's top line, as the forms are
// laid out for: a control placed just below a frame's top edge is inside it.
#include "platform/ui/Japanese.h"
#include "platform/ui/Style.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QStyle>
#include <QStyleOptionGroupBox>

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

} // namespace

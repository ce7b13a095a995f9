// A multi-line box with a length limit on a desktop, with the mouse of the
// window system: a piece of a stored text past the limit dragged to another
// place within the box is moved whole. The toolkit takes the piece out
// before it puts it in again, so a drop that counted the piece twice was
// refused and lost it.
#include "formkit/LimitedTextEdit.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

namespace {

class LimitedTextEditDesktopTest : public testsupport::WidgetTest {
protected:
    testsupport::MessageLog messages;
};

QPoint onScreen(const LimitedTextEdit& box, int position)
{
    QTextCursor at = box.textCursor();
    at.setPosition(position);
    return box.viewport()->mapToGlobal(box.cursorRect(at).center());
}

QStringList mouse(const QString& action, const QPoint& at = {})
{
    if (action == QStringLiteral("mousemove"))
        return {action, QString::number(at.x()), QString::number(at.y()), QStringLiteral("sleep"),
                QStringLiteral("0.1")};
    return {action, QStringLiteral("1"), QStringLiteral("sleep"), QStringLiteral("0.2")};
}

TEST_F(LimitedTextEditDesktopTest, APieceDraggedWithinAStoredTextPastTheLimitIsMovedWhole)
{
    LimitedTextEdit box(10, QStringLiteral("･･･備考"));
    box.resize(400, 120);
    box.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&box));
    box.setPlainText(QStringLiteral("アイウエオカキクケコサシ"));
    QTextCursor piece = box.textCursor();
    piece.setPosition(0);
    piece.setPosition(2, QTextCursor::KeepAnchor);
    box.setTextCursor(piece);

    const QPoint from = onScreen(box, 1);
    const QPoint to = onScreen(box, 12) + QPoint(2, 0);
    QStringList steps = mouse(QStringLiteral("mousemove"), from) + mouse(QStringLiteral("mousedown"));
    for (int step = 1; step <= 5; ++step)
        steps += mouse(QStringLiteral("mousemove"), from + (to - from) * step / 5);
    steps += mouse(QStringLiteral("mouseup"));
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    ASSERT_TRUE(xdotool.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 20000));
    QTest::qWait(200);

    EXPECT_EQ(box.toPlainText(), QStringLiteral("ウエオカキクケコサシアイ"));
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'\n').toStdString();
}

} // namespace

// A window's instruction line that appears or changes while the window is
// open (the next step's "…を選択し、…ボタンを押してください。") is announced,
// as a screen reader speaks a window's lines only as the window opens; a
// line set before the window opens is read with the window and not again.
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

const QString kPickGuide = QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。");
const QString kNewDateGuide = QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。");

class InstructionTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        EveryFormTest::SetUp();
        ui::installKeyboardRules(*qApp);
    }
};

TEST_F(InstructionTest, ALineShownOrChangedInAnOpenWindowIsAnnouncedOnce)
{
    testsupport::AccessibleEvents events;
    ui::Form form;
    auto* line = new QLabel(&form);
    auto* hidden = new QLabel(&form);
    hidden->hide();
    ui::showInstruction(line, QStringLiteral("会社名を選択してください。"));
    form.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&form));
    QTest::qWait(20);
    EXPECT_EQ(events.announcements(), QStringList()) << "read with the window as it opens";

    const struct {
        const char* what;
        QLabel* line;
        QString text;
        QStringList announced;
    } cases[] = {
        {"a new text",
         line,
         QStringLiteral("［指定］を押してください。"),
         {QStringLiteral("［指定］を押してください。")}},
        {"the same text again", line, QStringLiteral("［指定］を押してください。"), {}},
        {"no text", line, QString(), {}},
        {"a line that stays hidden", hidden, QStringLiteral("見えない行"), {}},
    };
    for (const auto& c : cases) {
        ui::showInstruction(c.line, c.text);
        QTest::qWait(20);
        EXPECT_EQ(events.announcements(), c.announced) << c.what;
    }
}

TEST_F(InstructionTest, EachStepOfTakingPersonnelDataAnnouncesItsInstruction)
{
    testsupport::AccessibleEvents events;
    std::unique_ptr<ui::Form> form = buildActive("frmHDatatorikomi");
    ASSERT_TRUE(form);
    // A window takes access keys once it has settled.
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
    EXPECT_EQ(events.announcements(), QStringList());
    const struct {
        Qt::Key key;
        QStringList announced;
    } steps[] = {
        {Qt::Key_R, {kPickGuide}},    // 既存ﾃﾞｰﾀ読込: the dates to choose from
        {Qt::Key_C, {}},              // キャンセル: back to the start, no line
        {Qt::Key_N, {kNewDateGuide}}, // 新規取込ﾃﾞｰﾀ: the date to type
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QKeySequence(step.key).toString().toStdString());
        ASSERT_TRUE(testsupport::waitUntilActive(form.get()));
        QTest::keyClick(QApplication::focusWidget(), step.key, Qt::AltModifier);
        // What a step announces may come late on a loaded machine; whatever
        // else comes, it comes within a short while after.
        QStringList heard;
        const bool arrived = QTest::qWaitFor(
            [&] {
                heard += events.announcements();
                return heard.size() >= step.announced.size();
            },
            5000);
        EXPECT_TRUE(arrived) << heard.join(u'|').toStdString();
        QTest::qWait(300);
        heard += events.announcements();
        EXPECT_EQ(heard, step.announced);
    }
}

} // namespace

// The input-item settings: free items not in use are switched off at once,
// and the marks are stored only when confirmed.
#include "personnel/record/frmJinjiCheck.h"
#include "platform/ui/Accessible.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QCheckBox>
#include <QKeySequence>

namespace {

using namespace personnel;

class RecordSwitchesTest : public recordtest::RecordFixture {
protected:
    static bool stored(const char* column)
    {
        return conn()
            .scalar(QStringLiteral("select %1 from 入力可・不可テーブル").arg(QString::fromUtf8(column)))
            .toBool();
    }
};

TEST_F(RecordSwitchesTest, AFreeItemNotInUseIsSwitchedOffAtOnce)
{
    conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ3 = '未設定'"));
    setSwitch(QStringLiteral("自由3"), true);
    {
        frmJinjiCheck form;
        QCheckBox* free3 = form.switchBox(12);
        EXPECT_EQ(free3->text(), QStringLiteral("未設定"));
        EXPECT_FALSE(free3->isEnabled());
        EXPECT_FALSE(free3->isChecked());
        EXPECT_EQ(form.switchBox(10)->text(), QStringLiteral("血液型"));
        EXPECT_TRUE(form.switchBox(10)->isChecked());
        form.reject();
    }
    EXPECT_FALSE(stored("自由3"));
}

// A free item's name holding '&' shows on its switch as it is written, with
// none of its letters taken as an access key.
TEST_F(RecordSwitchesTest, AFreeItemNameWithAnAmpersandShowsAsWritten)
{
    conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ1 = 'R&D'"));
    frmJinjiCheck form;
    QCheckBox* free1 = form.switchBox(10);
    EXPECT_TRUE(QKeySequence::mnemonic(free1->text()).isEmpty()) << free1->text().toStdString();
    EXPECT_EQ(ui::accessibleCaption(free1->text()), QStringLiteral("R&D"));
    EXPECT_EQ(free1->accessibleName(), QStringLiteral("R&D"));
    form.reject();
}

// The longest name the company record takes (twelve bytes: six kanji, or
// twelve Latin letters, which may be wider) shows whole on its switch, within
// the frame that holds it.
TEST_F(RecordSwitchesTest, AFreeItemNameOfTheFullLengthShowsWhole)
{
    const QStringList names{QStringLiteral("通勤手段区分"), QStringLiteral("ENGLISH TEST"),
                            QStringLiteral("MANAGEMENT Q"), QStringLiteral("WWWWWWWWWWWW"),
                            QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼ")};
    for (int n = 1; n <= 5; ++n)
        conn().execute(QStringLiteral("UPDATE 会社テーブル SET 自由マスタ%1 = ?").arg(n), {names[n - 1]});
    frmJinjiCheck form;
    for (int index = 10; index < 15; ++index) {
        QCheckBox* box = form.switchBox(index);
        EXPECT_EQ(box->text(), names[index - 10]);
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        const QRect inFrame(box->mapTo(box->parentWidget()->parentWidget(), QPoint()), box->size());
        EXPECT_TRUE(box->parentWidget()->parentWidget()->contentsRect().contains(inFrame)) << index;
    }
    form.reject();
}

TEST_F(RecordSwitchesTest, MarksAreStoredOnlyWhenConfirmed)
{
    setSwitch(QStringLiteral("tel"), false);
    frmJinjiCheck form;
    form.switchBox(5)->setChecked(true);
    messages.answer({ui::Answer::No});
    form.updateSwitches();
    EXPECT_EQ(messages.last().text, QStringLiteral("内容を変更します。\nよろしいですか。"));
    EXPECT_EQ(messages.last().title, QStringLiteral("更新の確認"));
    EXPECT_FALSE(stored("tel"));
    EXPECT_TRUE(form.switchBox(5)->isChecked());

    form.switchBox(25)->setChecked(false);
    form.updateSwitches(); // answered Yes
    EXPECT_TRUE(stored("tel"));
    EXPECT_FALSE(stored("取得年月日"));
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

} // namespace

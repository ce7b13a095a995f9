// A warning or instruction printed beside a control reaches a screen reader
// with that control, as its description.
#include "app/RegisterAllForms.h"
#include "common/Context.h"
#include "formkit/Forms.h"
#include "platform/ui/Form.h"
#include "tests/common/ShellFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>

#include <memory>

namespace {

class DescriptionsTest : public shelltest::ShellFixture {};

TEST_F(DescriptionsTest, WarningsAndInstructionsDescribeTheirControls)
{
    makeCompany(QStringLiteral("テスト商事"));
    openCompany(QStringLiteral("テスト商事"));
    registerAllForms();
    context::current().road = context::Road::InputAdjust;
    context::current().evaluation.referenceDate = QDate(2025, 10, 1);
    const struct {
        const char* form;
        const char* control; // by accessible name
        const char* description;
    } cases[] = {
        {"frmHDatasakusei", "評価準備　データ 変更(H)",
         "このボタンは、基準日の準備データを変更をします。 処理済の基準日作業データは、すべて削除されます。"},
        {"frmDBSentaku", "会社名", "処理する会社を指定します。"},
        // What the second date does comes first: after "入力例： 2001/3/31"
        // the note would be heard as a sentence about that date.
        {"frmJinjiSiborikomi2", "退職日 まで", "までに退職した社員をリストアップします 入力例： 2001/3/31"},
        // Not the path again, which the box's tooltip would give.
        {"frmBackup", "ﾊﾞｯｸｱｯﾌﾟ先", "[BackupDB]または選択したフォルダに保存されます。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<ui::Form> form(forms::create(QString::fromLatin1(c.form), nullptr));
        ASSERT_TRUE(form);
        QWidget* control = nullptr;
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            if (widget->accessibleName() == QString::fromUtf8(c.control))
                control = widget;
        }
        ASSERT_TRUE(control) << c.control;
        EXPECT_EQ(control->accessibleDescription(), QString::fromUtf8(c.description));
    }
    context::current() = {};
}

} // namespace

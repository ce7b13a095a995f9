// A text box that a form fills with a stored value longer than the box shows
// the value's start, as a clerk reads it, not its end; entering the box still
// selects the whole value.
#include "common/Shell.h"
#include "tests/app/EveryForm.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

using everyform::EveryFormTest;

class StoredTextTest : public EveryFormTest {};

// The text box of `form` that shows `text`, or nullptr.
QLineEdit* boxShowing(const QWidget& form, const QString& text)
{
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

// The position of the character shown at the box's left edge, as painted.
int firstShownPosition(QLineEdit& box)
{
    box.grab(); // lays the text out and scrolls it as a paint does
    return box.cursorPositionAt(QPoint(box.contentsRect().left() + box.textMargins().left() + 3, box.height() / 2));
}

TEST_F(StoredTextTest, ALongStoredValueIsShownFromItsStart)
{
    const struct Case {
        const char* form;
        const char* statement;
        QString value;
    } cases[] = {
        // 40 bytes, the field's limit.
        {"frmKaisha", "UPDATE 会社テーブル SET 所在地１ = ?",
         QStringLiteral("東京都千代田区丸の内一丁目二番三号二階終")},
        // Values longer than their boxes, as another program may have stored.
        {"frmRireki", "UPDATE 履歴書テーブル SET 住所1 = ?",
         QStringLiteral("東京都千代田区丸の内一丁目二番三号サンプルビル二十階終")},
        {"frmMastaGiyuu1", "UPDATE 自由マスタ1 SET 自由1 = ?",
         QStringLiteral("営業企画推進本部第一営業部東日本営業第一課終")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        shell::companyConnection().execute(QString::fromUtf8(c.statement), {c.value});
        std::unique_ptr<ui::Form> form = build(everyform::formCase(c.form));
        ASSERT_TRUE(form);
        form->show();
        QCoreApplication::processEvents();
        QLineEdit* box = boxShowing(*form, c.value);
        ASSERT_TRUE(box) << "no box shows " << c.value.toStdString();
        ASSERT_GT(box->fontMetrics().horizontalAdvance(c.value), box->contentsRect().width()) << "the value fits";
        EXPECT_EQ(firstShownPosition(*box), 0);
        if (box->isEnabled()) {
            box->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            EXPECT_EQ(box->selectedText(), c.value);
        }
    }
}

} // namespace

// Every box of every form that takes only digits or a date takes no input
// method: with it on, a code or a date would become a pre-edit to convert
// (1990・4・1), which the box then refuses.
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"

#include <QApplication>
#include <QInputMethodQueryEvent>
#include <QLineEdit>

#include <memory>

namespace {

using everyform::FormCase;

class InputMethodOffTest : public everyform::EveryFormTest {};

// What an input method asks the box as the box gets the focus.
bool takesInputMethod(QLineEdit* box)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

bool takesDigitsOnly(const QLineEdit* box)
{
    return qobject_cast<const ui::DigitsValidator*>(box->validator()) ||
           qobject_cast<const ui::DecimalValidator*>(box->validator());
}

// The date boxes are named for a date (生年月日, 基準日, 退職日 まで) or show
// an example date beside them.
bool takesADate(const QLineEdit* box)
{
    return box->accessibleName().contains(u'日') || box->accessibleDescription().contains(QStringLiteral("入力例"));
}

TEST_F(InputMethodOffTest, DigitAndDateBoxesTakeNoInputMethod)
{
    int checked = 0;
    forEachForm([&checked](const FormCase& c, ui::Form& form) {
        for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
            if (!takesDigitsOnly(box) && !takesADate(box))
                continue;
            // A record form shows its boxes disabled until 追加 or 編集.
            box->setEnabled(true);
            EXPECT_FALSE(takesInputMethod(box)) << c.name << ": " << box->accessibleName().toStdString();
            ++checked;
        }
    });
    EXPECT_GE(checked, 30);
}

TEST_F(InputMethodOffTest, NameBoxesStillTakeTheInputMethod)
{
    for (const char* name : {"frmRireki", "frmJinjiKazoku"}) {
        std::unique_ptr<ui::Form> form = build(everyform::formCase(name));
        QLineEdit* nameBox = nullptr;
        for (QLineEdit* box : form->findChildren<QLineEdit*>()) {
            if (box->accessibleName() == QStringLiteral("氏名"))
                nameBox = box;
        }
        ASSERT_TRUE(nameBox) << name;
        nameBox->setEnabled(true);
        EXPECT_TRUE(takesInputMethod(nameBox)) << name;
    }
}

} // namespace

// After a refusal the text box the keyboard is left in has its whole text
// selected, on every kind of form (a reference date, the record and master
// forms, the company record, a search form): what the user types next
// replaces what was refused. Typed after a refused date, a new date was added
// to it ("2025/4/12025/10/1") and refused again. A refusal that leaves the
// keyboard on a button selects nothing.
#include "common/Context.h"
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

using everyform::formCase;

// The text of the reference date the context stands at, which is registered.
const char* const kRegisteredDate = "registered date";

// A control the user leaves refused: the button that opens the form's input
// (none where it is open as the form opens), the control by its object name
// or the name it is read by, the text typed into it (none: the control is a
// button, which is pressed) and how it is left: by the key Tab, Enter or
// Space, else by a click on the control of that name.
struct Refused {
    const char* form;
    const char* beginButton;
    const char* control;
    const char* typed;
    const char* leave;
};

const Refused kRefused[] = {
    {"frmHDatatorikomi", "Command1", "Text1(0)", kRegisteredDate, "Enter"},
    {"frmHDatatorikomi", "Command1", "Text1(0)", kRegisteredDate, "Tab"},
    {"frmHKatsuyou02", "", "基準日【現在】", "x", "Tab"},
    {"frmRireki", "cmdEdit", "txtFields(3)", "x", "Tab"},
    {"frmMastaSyain", "cmdEdit", "txtFields(2)", "x", "Tab"},
    {"frmKaisha", "", "txtFields(0)", "a'b", "Enter"},
    {"frmKaisha", "", "txtFields(0)", "a'b", "Tab"},
    {"frmKaisha", "", "txtFields(0)", "a'b", "txtFields(1)"},
    {"frmJinjiSiborikomi", "", "Text1", "x", "Tab"},
    {"frmJinjiSiborikomi", "", "Text1", "x", "Text2"},
    {"frmHKatsuyou02", "", "一覧表", nullptr, "Space"},
};

QWidget* findControl(QWidget& form, const QString& name)
{
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(w);
        if (w->objectName() == name || (!button && w->accessibleName() == name) || (button && button->text() == name))
            return w;
    }
    return nullptr;
}

QString typedText(const Refused& r)
{
    if (r.typed == kRegisteredDate)
        return context::current().evaluation.referenceDate.toString(QStringLiteral("yyyy/M/d"));
    return QString::fromUtf8(r.typed);
}

void leave(QWidget& form, QWidget* control, const QString& how)
{
    if (how == QStringLiteral("Tab"))
        QTest::keyClick(control, Qt::Key_Tab);
    else if (how == QStringLiteral("Enter"))
        QTest::keyClick(control, Qt::Key_Return);
    else if (how == QStringLiteral("Space"))
        QTest::keyClick(control, Qt::Key_Space);
    else if (QWidget* clicked = findControl(form, how))
        QTest::mouseClick(clicked, Qt::LeftButton);
    else
        ADD_FAILURE() << "no control " << how.toStdString();
}

class RefusalSelectionTest : public everyform::EveryFormTest {};

TEST_F(RefusalSelectionTest, TheRefusedTextIsSelectedAndTypingReplacesIt)
{
    ui::installKeyboardRules(*qApp);
    for (const Refused& r : kRefused) {
        SCOPED_TRACE(std::string(r.form) + ' ' + r.control + ' ' + r.leave);
        clearModes();
        everyform::setEmployeeAndEvaluation();
        std::unique_ptr<ui::Form> form = build(formCase(r.form));
        ASSERT_TRUE(form);
        form->show();
        QApplication::setActiveWindow(form.get());
        QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
        if (*r.beginButton) {
            auto* begin = form->findChild<QPushButton*>(QString::fromLatin1(r.beginButton));
            ASSERT_TRUE(begin && begin->isEnabled());
            begin->click();
        }
        QWidget* control = findControl(*form, QString::fromUtf8(r.control));
        ASSERT_TRUE(control && control->isVisible() && control->isEnabled());
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        auto* box = qobject_cast<QLineEdit*>(control);
        const QString typed = r.typed ? typedText(r) : QString();
        if (box) {
            box->clear();
            QTest::keyClicks(box, typed);
        }
        messages.clear();
        if (!box) {
            for (QLineEdit* other : form->findChildren<QLineEdit*>())
                other->deselect();
        }

        leave(*form, control, QString::fromLatin1(r.leave));
        QCoreApplication::processEvents();

        EXPECT_EQ(messages.count(), 1) << messages.texts().join(u'\n').toStdString();
        EXPECT_EQ(QApplication::focusWidget(), control);
        if (!box) {
            for (const QLineEdit* other : form->findChildren<QLineEdit*>())
                EXPECT_FALSE(other->hasSelectedText()) << other->objectName().toStdString();
            continue;
        }
        EXPECT_EQ(box->selectedText(), typed);
        QTest::keyClicks(box, QStringLiteral("1"));
        EXPECT_EQ(box->text(), QStringLiteral("1"));
    }
}

} // namespace

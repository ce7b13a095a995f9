// Escape and the window's close box in every form that holds the user's
// input (the personnel record forms and the code masters while adding or
// editing, the company record, the input-item settings, the editors of the
// rank ratios, the tolerances and the deviation bands, a retirement's date,
// and a new reference date being typed): a typed change is asked
// about before it is dropped, いいえ keeps it with the focus where it was and
// the window open, and without a change the input is left at once as the
// cancel button leaves it; the close box then closes the window. What was left
// is not stored. The end of the desktop session asks as they do about a
// change, and leaves input without one as it is.
#include "formkit/EscapeQuestion.h"
#include "platform/base/Text.h"
#include "platform/ui/Input.h"
#include "tests/app/EveryForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using everyform::formCase;

// How a form's input begins: by the button of this name, or, with none,
// as the form is shown; and its name in a failure's trace.
struct Input {
    const char* name;
    const char* beginButton;

    bool openWithForm() const { return *beginButton == 0; }
};

const Input kEdit{"edit", "cmdEdit"};
const Input kAdd{"add", "cmdAdd"};
const Input kNewDate{"new date", "Command1"}; // 新規取込ﾃﾞｰﾀ
const Input kOpen{"open", ""};

enum class Typing { Change, TypedAndDeleted };
enum class Leave { Escape, CloseBox, SessionEnd };

struct FormInput {
    const char* form;
    Input input;
};

const FormInput kForms[] = {
    {"frmRireki", kEdit},
    {"frmRireki", kAdd},
    {"frmJinjiIdou2", kEdit},
    {"frmJinjiIdou2", kAdd},
    {"frmJinjiKazoku", kEdit},
    {"frmJinjiKazoku", kAdd},
    {"frmJinjiSikaku", kEdit},
    {"frmJinjiSikaku", kAdd},
    {"frmMastaSyain", kEdit},
    {"frmMastaSyain", kAdd},
    {"frmMastaGiyuu1", kEdit},
    {"frmMastaGiyuu1", kAdd},
    {"frmMastaGiyuu2", kEdit},
    {"frmMastaGiyuu3", kEdit},
    {"frmMastaGiyuu4", kAdd},
    {"frmMastaGiyuu5", kAdd},
    {"frmKaisha", kOpen},
    {"frmJinjiCheck", kOpen},
    {"frmHRankwariai", kOpen},
    {"frmHSetteichi01", kOpen},
    {"frmHSetteichi02", kOpen},
    {"frmHSetteichi03", kOpen},
    {"frmJinjiTaisyokusyori", kOpen},
    {"frmHDatatorikomi", kNewDate},
};

// A text box the user can type a digit into and delete it again: the last
// one of the form, which no other field follows (a name's reading does); in
// a form of check boxes only, the last box the user can mark.
QWidget* typingField(QWidget& form)
{
    QWidget* field = nullptr;
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        if (box->isEnabled() && box->isVisibleTo(&form) && !box->isReadOnly() && box->text().size() < box->maxLength())
            field = box;
    }
    for (QCheckBox* box : form.findChildren<QCheckBox*>()) {
        if (!field || qobject_cast<QCheckBox*>(field)) {
            if (box->isEnabled() && box->isVisibleTo(&form))
                field = box;
        }
    }
    return field;
}

// What a text box shows, or whether a check box is marked.
QString valueOf(const QWidget* field)
{
    if (const auto* box = qobject_cast<const QLineEdit*>(field))
        return box->text();
    return qobject_cast<const QCheckBox*>(field)->isChecked() ? QStringLiteral("✓") : QString();
}

// What the form's text and check boxes hold, in the form's order.
QStringList shownTexts(QWidget& form)
{
    QStringList texts;
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        texts << box->text();
    for (QCheckBox* box : form.findChildren<QCheckBox*>())
        texts << valueOf(box);
    return texts;
}

// Changes the field by the keyboard, or changes it and takes the change back.
void type(QWidget* field, bool change)
{
    if (auto* box = qobject_cast<QLineEdit*>(field)) {
        const QString before = box->text();
        if (change) {
            box->selectAll();
            QTest::keyClicks(box, before == QStringLiteral("5") ? QStringLiteral("6") : QStringLiteral("5"));
        } else {
            box->end(false);
            QTest::keyClicks(box, QStringLiteral("5"));
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        return;
    }
    // Space marks a box as it presses a button: the program's keyboard rules
    // drop such a key in a window just opened, before the user could see it.
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
    QTest::keyClick(field, Qt::Key_Space);
    if (!change)
        QTest::keyClick(field, Qt::Key_Space);
}

// The record and master forms show 更新 while input is open, the reference
// date form its date boxes; the editors are open while they are shown.
bool inputOpen(QWidget& form)
{
    if (auto* update = form.findChild<QPushButton*>(QStringLiteral("cmdUpdate")))
        return update->isVisibleTo(&form);
    if (auto* dateBox = form.findChild<QLineEdit*>(QStringLiteral("Text1(0)")))
        return dateBox->isVisibleTo(&form);
    return form.isVisible();
}

class EscapeQuestionTest : public everyform::EveryFormTest {};

TEST_F(EscapeQuestionTest, EscapeOrTheCloseBoxAsksBeforeATypedChangeIsDropped)
{
    for (const FormInput& f : kForms) {
        for (Leave leave : {Leave::Escape, Leave::CloseBox, Leave::SessionEnd}) {
            for (Typing typing : {Typing::Change, Typing::TypedAndDeleted}) {
                for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
                    const bool change = typing == Typing::Change;
                    const bool closing = leave == Leave::CloseBox;
                    const bool sessionEnd = leave == Leave::SessionEnd;
                    SCOPED_TRACE(std::string(f.form) + ' ' + f.input.name +
                                 (closing      ? " close box"
                                  : sessionEnd ? " session end"
                                               : " Escape") +
                                 (change ? " change" : " no change") +
                                 (answer == ui::Answer::Yes ? " はい" : " いいえ"));
                    std::unique_ptr<ui::Form> form = build(formCase(f.form));
                    ASSERT_TRUE(form);
                    form->show();
                    QApplication::setActiveWindow(form.get());
                    const QStringList stored = shownTexts(*form);
                    QHash<QWidget*, QString> shown;
                    for (QLineEdit* box : form->findChildren<QLineEdit*>())
                        shown.insert(box, box->text());
                    if (!f.input.openWithForm()) {
                        auto* begin = form->findChild<QPushButton*>(QString::fromLatin1(f.input.beginButton));
                        ASSERT_TRUE(begin && begin->isEnabled());
                        begin->click();
                        ASSERT_TRUE(inputOpen(*form));
                    }
                    QWidget* field = typingField(*form);
                    ASSERT_TRUE(field);
                    field->setFocus(Qt::OtherFocusReason);
                    QCoreApplication::processEvents();
                    const QString before = valueOf(field);
                    type(field, change);
                    ASSERT_EQ(valueOf(field) != before, change);
                    const QString typed = valueOf(field);

                    messages.clear();
                    messages.answer({answer});
                    bool sessionGoesOn = false;
                    if (closing)
                        form->close();
                    else if (sessionEnd)
                        sessionGoesOn = !EscapeQuestion::leaveChangedInputs();
                    else
                        QTest::keyClick(field, Qt::Key_Escape);

                    if (change) {
                        EXPECT_LAST_MESSAGE(messages, QStringLiteral("編集中の内容を取り消しますか？"),
                                            QStringLiteral("取消の確認"), ui::Icon::Question);
                        EXPECT_EQ(messages.count(), 1);
                    } else {
                        EXPECT_TRUE(messages.empty());
                    }
                    const bool kept = change && answer == ui::Answer::No;
                    EXPECT_EQ(sessionGoesOn, sessionEnd && kept);
                    EXPECT_EQ(EscapeQuestion::anyChangedInput(), kept);
                    if (sessionEnd && !change) {
                        // Nothing to lose: the input stays as it was.
                        EXPECT_TRUE(inputOpen(*form));
                        EXPECT_EQ(valueOf(field), typed);
                    } else if (kept) {
                        EXPECT_TRUE(form->isVisible());
                        EXPECT_TRUE(inputOpen(*form));
                        EXPECT_EQ(valueOf(field), typed);
                        EXPECT_EQ(QApplication::focusWidget(), field);
                    } else if (closing || f.input.openWithForm()) {
                        EXPECT_FALSE(form->isVisible());
                        EXPECT_EQ(form->result(), int(QDialog::Rejected));
                        EXPECT_FALSE(!f.input.openWithForm() && inputOpen(*form)) << "closed without leaving the input";
                    } else {
                        // Back to browsing on the row shown before, as ｷｬﾝｾﾙ leaves it.
                        EXPECT_FALSE(inputOpen(*form));
                        EXPECT_TRUE(form->isVisible());
                        EXPECT_EQ(valueOf(field), shown.value(field));
                    }
                    form.reset();
                    if (!kept) {
                        std::unique_ptr<ui::Form> again = build(formCase(f.form));
                        EXPECT_EQ(shownTexts(*again), stored) << "the left input was stored";
                    }
                    clearModes();
                    everyform::setEmployeeAndEvaluation();
                }
            }
        }
    }
}

// A stored value typed anew in another notation is the value it was: a date
// in the notation the hint shows ("1996/3/9" where the box showed
// "1996年3月9日"), a number with more places ("0.500" where the box showed
// "0.5"). Escape leaves the input without a question; another value is a
// change and asks.
TEST_F(EscapeQuestionTest, AValueTypedAnewInAnotherNotationIsNoChange)
{
    // The shown value typed anew in another notation, or another value.
    const auto typedDate = [](const QString& shown, bool another) {
        return text::slashDate(text::parseDate(shown).addDays(another ? 1 : 0));
    };
    const auto typedNumber = [](const QString& shown, bool another) {
        return another ? QString::number(shown.toDouble() + 0.1, 'f', 3) : QString::number(shown.toDouble(), 'f', 3);
    };
    const struct {
        const char* form;
        const char* box; // its object name, or its accessible name
        bool editedFirst;
        std::function<QString(const QString&, bool)> typed;
    } cases[] = {
        {"frmRireki", "txtFields(3)", true, typedDate},
        {"frmMastaSyain", "txtFields(2)", true, typedDate},
        {"frmHSetteichi01", "点差", false, typedNumber},
        {"frmHSetteichi03", nullptr, false, typedNumber},
    };
    for (const auto& c : cases) {
        for (const bool another : {false, true}) {
            SCOPED_TRACE(std::string(c.form) + (another ? " another value" : " the same value"));
            std::unique_ptr<ui::Form> form = build(formCase(c.form));
            ASSERT_TRUE(form);
            form->show();
            QApplication::setActiveWindow(form.get());
            if (c.editedFirst)
                form->findChild<QPushButton*>(QStringLiteral("cmdEdit"))->click();
            ASSERT_TRUE(inputOpen(*form));
            QLineEdit* box = nullptr;
            for (auto* field : form->findChildren<QLineEdit*>()) {
                const QString name = c.box ? QString::fromUtf8(c.box) : QString();
                if ((c.box && (field->objectName() == name || field->accessibleName() == name)) ||
                    (!c.box && field->isEnabled() && !field->isReadOnly() && !field->text().isEmpty())) {
                    box = field;
                    break;
                }
            }
            ASSERT_TRUE(box);
            ASSERT_FALSE(box->text().isEmpty());
            const QString typed = c.typed(box->text(), another);
            ASSERT_NE(box->text(), typed);
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
            QTest::keyClicks(box, typed);
            ASSERT_EQ(box->text(), typed);

            messages.clear();
            messages.answer({ui::Answer::No});
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_EQ(messages.count(), another ? 1 : 0);
            EXPECT_EQ(inputOpen(*form), another);
        }
    }
}

// The forms above are every form that holds input with the escape question.
TEST_F(EscapeQuestionTest, EveryFormThatHoldsInputIsInTheTable)
{
    QStringList asking;
    forEachForm([&](const everyform::FormCase& c, ui::Form& form) {
        if (form.findChild<EscapeQuestion*>())
            asking << QString::fromLatin1(c.name);
    });
    QStringList listed;
    for (const FormInput& f : kForms)
        listed << QString::fromLatin1(f.form);
    listed.removeDuplicates();
    asking.sort();
    listed.sort();
    EXPECT_EQ(asking, listed);
}

} // namespace

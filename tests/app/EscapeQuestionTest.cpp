// Escape and the window's close box in every form that holds the user's
// input (the personnel record forms and the code masters while adding or
// editing, the company record, the editors of the rank ratios, the tolerances
// and the deviation bands, a retirement's date, and a new reference date
// being typed): a typed change is asked
// about before it is dropped, いいえ keeps it with the focus where it was and
// the window open, and without a change the input is left at once as the
// cancel button leaves it; the close box then closes the window. What was left
// is not stored.
#include "formkit/EscapeQuestion.h"
#include "tests/app/EveryForm.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
enum class Leave { Escape, CloseBox };

struct FormInput {
    const char* form;
    Input input;
};

const FormInput kForms[] = {
    {"frmRireki", kEdit},           {"frmRireki", kAdd},
    {"frmJinjiIdou2", kEdit},       {"frmJinjiIdou2", kAdd},
    {"frmJinjiKazoku", kEdit},      {"frmJinjiKazoku", kAdd},
    {"frmJinjiSikaku", kEdit},      {"frmJinjiSikaku", kAdd},
    {"frmMastaSyain", kEdit},       {"frmMastaSyain", kAdd},
    {"frmMastaGiyuu1", kEdit},      {"frmMastaGiyuu1", kAdd},
    {"frmMastaGiyuu2", kEdit},      {"frmMastaGiyuu3", kEdit},
    {"frmMastaGiyuu4", kAdd},       {"frmMastaGiyuu5", kAdd},
    {"frmKaisha", kOpen},           {"frmHRankwariai", kOpen},
    {"frmHSetteichi01", kOpen},     {"frmHSetteichi02", kOpen},
    {"frmHSetteichi03", kOpen},     {"frmJinjiTaisyokusyori", kOpen},
    {"frmHDatatorikomi", kNewDate},
};

// A text box the user can type a digit into and delete it again: the last
// one of the form, which no other field follows (a name's reading does).
QLineEdit* typingField(QWidget& form)
{
    QLineEdit* field = nullptr;
    for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
        if (box->isEnabled() && box->isVisibleTo(&form) && !box->isReadOnly() && box->text().size() < box->maxLength())
            field = box;
    }
    return field;
}

// What the form's text boxes show, in the form's order.
QStringList shownTexts(QWidget& form)
{
    QStringList texts;
    for (QLineEdit* box : form.findChildren<QLineEdit*>())
        texts << box->text();
    return texts;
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
        for (Leave leave : {Leave::Escape, Leave::CloseBox}) {
            for (Typing typing : {Typing::Change, Typing::TypedAndDeleted}) {
                for (ui::Answer answer : {ui::Answer::No, ui::Answer::Yes}) {
                    const bool change = typing == Typing::Change;
                    const bool closing = leave == Leave::CloseBox;
                    SCOPED_TRACE(std::string(f.form) + ' ' + f.input.name + (closing ? " close box" : " Escape") +
                                 (change ? " change" : " no change") +
                                 (answer == ui::Answer::Yes ? " はい" : " いいえ"));
                    std::unique_ptr<ui::Form> form = build(formCase(f.form));
                    ASSERT_TRUE(form);
                    form->show();
                    QApplication::setActiveWindow(form.get());
                    const QStringList stored = shownTexts(*form);
                    QHash<QLineEdit*, QString> shown;
                    for (QLineEdit* box : form->findChildren<QLineEdit*>())
                        shown.insert(box, box->text());
                    if (!f.input.openWithForm()) {
                        auto* begin = form->findChild<QPushButton*>(QString::fromLatin1(f.input.beginButton));
                        ASSERT_TRUE(begin && begin->isEnabled());
                        begin->click();
                        ASSERT_TRUE(inputOpen(*form));
                    }
                    QLineEdit* field = typingField(*form);
                    ASSERT_TRUE(field);
                    field->setFocus(Qt::OtherFocusReason);
                    QCoreApplication::processEvents();
                    const QString before = field->text();
                    if (change) {
                        field->selectAll();
                        QTest::keyClicks(field,
                                         before == QStringLiteral("5") ? QStringLiteral("6") : QStringLiteral("5"));
                        ASSERT_NE(field->text(), before);
                    } else {
                        field->end(false);
                        QTest::keyClicks(field, QStringLiteral("5"));
                        QTest::keyClick(field, Qt::Key_Backspace);
                        ASSERT_EQ(field->text(), before);
                    }
                    const QString typed = field->text();

                    messages.clear();
                    messages.answer({answer});
                    if (closing)
                        form->close();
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
                    if (kept) {
                        EXPECT_TRUE(form->isVisible());
                        EXPECT_TRUE(inputOpen(*form));
                        EXPECT_EQ(field->text(), typed);
                        EXPECT_EQ(QApplication::focusWidget(), field);
                    } else if (closing || f.input.openWithForm()) {
                        EXPECT_FALSE(form->isVisible());
                        EXPECT_EQ(form->result(), int(QDialog::Rejected));
                        EXPECT_FALSE(!f.input.openWithForm() && inputOpen(*form)) << "closed without leaving the input";
                    } else {
                        // Back to browsing on the row shown before, as ｷｬﾝｾﾙ leaves it.
                        EXPECT_FALSE(inputOpen(*form));
                        EXPECT_TRUE(form->isVisible());
                        EXPECT_EQ(field->text(), shown.value(field));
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

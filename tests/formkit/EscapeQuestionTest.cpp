// The escape question: what counts as a change of the input, for every kind
// of field, and which Escape asks.
#include "formkit/EscapeQuestion.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

namespace {

using testsupport::MessageLog;

// A form with one field of each kind and a setting left out of the input.
class Form : public QDialog {
public:
    Form()
    {
        auto* layout = new QVBoxLayout(this);
        text = add<QLineEdit>(layout, QStringLiteral("山田"));
        choice = add<QComboBox>(layout);
        choice->addItems({QStringLiteral("男"), QStringLiteral("女")});
        first = add<QRadioButton>(layout, QStringLiteral("有"));
        second = add<QRadioButton>(layout, QStringLiteral("無"));
        first->setChecked(true);
        check = add<QCheckBox>(layout, QStringLiteral("扶養"));
        date = add<QDateEdit>(layout, QDate(2000, 4, 1));
        note = add<QPlainTextEdit>(layout, QStringLiteral("備考"));
        auto* setting = add<QGroupBox>(layout, QStringLiteral("書式"));
        settingOption = new QRadioButton(QStringLiteral("半角"), setting);
        EscapeQuestion::leaveOut(setting);
        question = new EscapeQuestion(this, [this] { ++discarded; });
    }

    template <class W, class... Args> W* add(QVBoxLayout* layout, Args... args)
    {
        auto* w = new W(args..., this);
        layout->addWidget(w);
        return w;
    }

    void pressEscape(QWidget* at, bool autoRepeat = false)
    {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(at, &escape);
    }

    QLineEdit* text;
    QComboBox* choice;
    QRadioButton* first;
    QRadioButton* second;
    QCheckBox* check;
    QDateEdit* date;
    QPlainTextEdit* note;
    QRadioButton* settingOption;
    EscapeQuestion* question;
    int discarded = 0;
};

// What the input method sends a text box as the user types: the text it
// composes (romaji, a conversion not yet chosen) and the text it commits.
void compose(QLineEdit* box, const QString& composing, const QString& committed = QString())
{
    QInputMethodEvent event(composing, {});
    event.setCommitString(committed);
    QApplication::sendEvent(box, &event);
}

class EscapeQuestionTest : public testsupport::WidgetTest {
protected:
    MessageLog messages;
};

// Each kind of field: a change counts, and changing it back is no change.
TEST_F(EscapeQuestionTest, AChangeIsADifferenceFromTheValuesTheInputBeganWith)
{
    const struct {
        const char* kind;
        std::function<void(Form&)> change;
        std::function<void(Form&)> changeBack;
    } cases[] = {
        {"text typed and deleted",
         [](Form& f) {
             f.text->setFocus();
             f.text->end(false);
             QTest::keyClicks(f.text, QStringLiteral("x"));
         },
         [](Form& f) { QTest::keyClick(f.text, Qt::Key_Backspace); }},
        {"combo", [](Form& f) { f.choice->setCurrentIndex(1); }, [](Form& f) { f.choice->setCurrentIndex(0); }},
        {"option", [](Form& f) { f.second->setChecked(true); }, [](Form& f) { f.first->setChecked(true); }},
        {"check", [](Form& f) { f.check->setChecked(true); }, [](Form& f) { f.check->setChecked(false); }},
        {"date", [](Form& f) { f.date->setDate(QDate(2000, 4, 2)); },
         [](Form& f) { f.date->setDate(QDate(2000, 4, 1)); }},
        {"note", [](Form& f) { f.note->appendPlainText(QStringLiteral("追記")); },
         [](Form& f) { f.note->setPlainText(QStringLiteral("備考")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Form form;
        form.show();
        QApplication::setActiveWindow(&form);
        form.question->begin();
        EXPECT_FALSE(form.question->changed());
        c.change(form);
        EXPECT_TRUE(form.question->changed());
        c.changeBack(form);
        EXPECT_FALSE(form.question->changed());
    }
    // A setting left out of the input, a scrolled note, and values set before
    // the input began.
    Form form;
    form.show();
    form.text->setText(QStringLiteral("鈴木"));
    form.note->setPlainText(QStringLiteral("備考\n").repeated(50));
    form.question->begin();
    form.settingOption->setChecked(true);
    QScrollBar* scroll = form.note->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);
    scroll->setValue(scroll->maximum());
    EXPECT_FALSE(form.question->changed());
}

// Escape that reaches the form asks only after a change; a held Escape asks
// once, and Escape asks nothing before the input begins or after it ended.
TEST_F(EscapeQuestionTest, EscapeAsksOnlyWhileTheInputHoldsAChange)
{
    Form form;
    form.show();
    form.pressEscape(form.text);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.discarded, 0) << "no input has begun";

    form.question->begin();
    form.pressEscape(form.text);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(form.discarded, 1) << "nothing changed: left at once";

    form.check->setChecked(true);
    messages.answer({ui::Answer::No});
    form.pressEscape(form.check);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("編集中の内容を取り消しますか？"), QStringLiteral("取消の確認"),
                        ui::Icon::Question);
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the input";
    EXPECT_EQ(form.discarded, 1);
    EXPECT_TRUE(form.check->isChecked());

    form.pressEscape(form.check, true);
    EXPECT_EQ(messages.count(), 1) << "an auto-repeated Escape asks nothing";

    messages.answer({ui::Answer::Yes});
    form.pressEscape(form.check);
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(form.discarded, 2);

    form.question->end();
    form.pressEscape(form.check);
    EXPECT_EQ(messages.count(), 2);
    EXPECT_EQ(form.discarded, 2);
}

// Text the input method composes in a field and has not committed yet was
// typed: closing the window asks before it goes, and いいえ keeps the window.
// A composition the input method took back, or committed and then deleted,
// changes nothing.
TEST_F(EscapeQuestionTest, TextTheInputMethodStillComposesIsAChange)
{
    Form form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.text->setFocus();
    form.question->begin();
    compose(form.text, QStringLiteral("きょうと"));
    EXPECT_EQ(form.text->text(), QStringLiteral("山田")) << "the field's value holds no composition";
    EXPECT_TRUE(form.question->changed());

    messages.answer({ui::Answer::No});
    EXPECT_FALSE(form.close());
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("編集中の内容を取り消しますか？"), QStringLiteral("取消の確認"),
                        ui::Icon::Question);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.discarded, 0);

    compose(form.text, QString());
    EXPECT_FALSE(form.question->changed()) << "the composition was taken back";
    compose(form.text, QString(), QStringLiteral("京都"));
    form.text->setText(QStringLiteral("山田"));
    EXPECT_FALSE(form.question->changed()) << "committed and deleted again";
    EXPECT_TRUE(form.close());
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(form.discarded, 1);
}

} // namespace

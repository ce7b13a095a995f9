// What screen readers get from the shared accessibility helpers and the form
// base: combo boxes and data labels named by what they show and labelled by
// their captions, the word or sentence a reader asks for, the window's
// instruction, Alt-keys on fixed captions, Tab onto the checked option.
#include "platform/ui/Accessible.h"
#include "platform/ui/Form.h"
#include "tests/support/Application.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QIntValidator>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace {

void press(QWidget* widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void activate(QWidget& window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QCoreApplication::processEvents();
}

class AccessibleTest : public testsupport::WidgetTest {};

QString accessibleText(QObject* object, QAccessible::Text text)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(text) : QString();
}

// The interfaces the object is labelled by.
QList<QObject*> captionsOf(QObject* object)
{
    QList<QObject*> captions;
    for (const auto& relation : QAccessible::queryAccessibleInterface(object)->relations(QAccessible::Label))
        captions << relation.first->object();
    return captions;
}

TEST_F(AccessibleTest, AComboIsNamedByItsChoiceAndLabelledByItsCaptionWhereverTheCaptionSits)
{
    ui::Form form;
    // The caption in a panel of its own, as in the search forms.
    auto* panel = new QFrame(&form);
    auto* label = new QLabel(QStringLiteral("社員区分を指定してください"), panel);
    auto* combo = new QComboBox(&form);
    combo->addItems({QStringLiteral("一般職"), QStringLiteral("管理職")});
    combo->setCurrentIndex(-1);
    ui::labelFor(label, combo);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    // Nothing chosen, nothing shown.
    EXPECT_EQ(iface->text(QAccessible::Name), QString());
    EXPECT_EQ(captionsOf(combo), QList<QObject*>{label});

    combo->setCurrentIndex(1);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("管理職"));
    // The chosen text is its text too, where Orca reads a combo box's value.
    ASSERT_TRUE(iface->textInterface());
    EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()), QStringLiteral("管理職"));
    // A caption beside its combo box is named once.
    auto* besideLabel = new QLabel(QStringLiteral("評価段階"), &form);
    auto* beside = new QComboBox(&form);
    beside->addItem(QStringLiteral("５段階"));
    ui::labelFor(besideLabel, beside);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(beside)->text(QAccessible::Name), QStringLiteral("５段階"));
    EXPECT_EQ(captionsOf(beside), QList<QObject*>{besideLabel});

    // The drop-down list stays reachable, and the combo opens through its action.
    ASSERT_EQ(iface->childCount(), 1);
    EXPECT_EQ(iface->child(0)->object(), static_cast<QObject*>(combo->view()));
    EXPECT_TRUE(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

TEST_F(AccessibleTest, ADataLabelIsNamedByWhatItShowsAndLabelledByItsCaption)
{
    ui::Form form;
    auto* caption = new QLabel(QStringLiteral("年齢："), &form);
    auto* age = new QLabel(&form);
    ui::captionedData(caption, age);
    age->setText(QStringLiteral("30"));
    EXPECT_EQ(accessibleText(age, QAccessible::Name), QStringLiteral("30"));
    EXPECT_EQ(captionsOf(age), QList<QObject*>{caption});
    age->setText(QStringLiteral("31"));
    EXPECT_EQ(accessibleText(age, QAccessible::Name), QStringLiteral("31"));

    // A label without a caption is read by what it shows and described by its role.
    auto* status = new QLabel(&form);
    ui::describeData(status, QStringLiteral("レコード位置"));
    status->setText(QStringLiteral("Record: 1"));
    EXPECT_EQ(accessibleText(status, QAccessible::Name), QStringLiteral("Record: 1"));
    EXPECT_EQ(accessibleText(status, QAccessible::Description), QStringLiteral("レコード位置"));
    ui::showData(status, QStringLiteral("Record: 2"));
    EXPECT_EQ(accessibleText(status, QAccessible::Name), QStringLiteral("Record: 2"));
}

// A text box is one run of text without attributes, so that a reader that
// builds its line from the runs reads it whole; a box that hides what is
// typed tells none of it; a value set from outside goes in only as typed.
TEST_F(AccessibleTest, ATextBoxIsReadWholeAndTellsNothingItHides)
{
    ui::Form form;
    auto* label = new QLabel(QStringLiteral("郵便番号:"), &form);
    auto* box = new QLineEdit(QStringLiteral("156-0054"), &form);
    ui::labelFor(label, box);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("郵便番号"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("156-0054"));
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_TRUE(text);
    for (int offset : {0, 4, 7, 8}) {
        int start = -1, end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(std::pair(start, end), std::pair(0, 8)) << offset;
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(8, QAccessible::LineBoundary, &start, &end), QStringLiteral("156-0054"));
    box->setSelection(4, 4);
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(4, 8));
    EXPECT_TRUE(iface->state().editable);
    box->setReadOnly(true);
    EXPECT_TRUE(iface->state().readOnly);
    EXPECT_FALSE(iface->state().editable);

    box->setReadOnly(false);
    box->setValidator(new QIntValidator(0, 999, box));
    iface->setText(QAccessible::Value, QStringLiteral("12a"));
    EXPECT_EQ(box->text(), QStringLiteral("156-0054"));
    iface->setText(QAccessible::Value, QStringLiteral("120"));
    EXPECT_EQ(box->text(), QStringLiteral("120"));

    box->setEchoMode(QLineEdit::Password);
    EXPECT_TRUE(iface->state().passwordEdit);
    EXPECT_EQ(iface->text(QAccessible::Value), QString());
    EXPECT_EQ(text->text(0, 3), QString());
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), QString());
}

// A word or sentence as a reader asks for it at an offset, with where it
// starts and ends; the question runs in a thread of its own, so that one
// never answered fails the test rather than stopping it.
struct TextPart {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const TextPart&) const = default;
};

void PrintTo(const TextPart& part, std::ostream* out)
{
    *out << '"' << part.text.toStdString() << "\" " << part.start << '-' << part.end;
}

std::optional<TextPart> askedWithin(QAccessibleTextInterface* text, int offset, QAccessible::TextBoundaryType boundary)
{
    auto answer = std::make_shared<std::promise<TextPart>>();
    std::future<TextPart> answered = answer->get_future();
    std::thread([answer, text, offset, boundary] {
        TextPart part;
        part.text = text->textAtOffset(offset, boundary, &part.start, &part.end);
        answer->set_value(part);
    }).detach();
    if (answered.wait_for(std::chrono::seconds(2)) != std::future_status::ready)
        return std::nullopt;
    return answered.get();
}

enum class Holder { ComboBox, TextBox, SpinBox };

struct TextPartCase {
    Holder holder;
    QString text;
    int offset;
    QAccessible::TextBoundaryType boundary;
    TextPart expected;
};

// Orca asks for the word or the sentence at the caret as it moves: the
// program answers at the text's end and where the text begins without a
// word, where it once never answered and stopped with the reader.
TEST_F(AccessibleTest, AReaderAskingForAWordOrSentenceIsAnswered)
{
    const QString choice = QStringLiteral("正社員");
    const QString words = QStringLiteral("abc def");
    const TextPartCase cases[] = {
        {Holder::ComboBox, choice, 0, QAccessible::WordBoundary, {choice, 0, 3}},
        {Holder::ComboBox, choice, 3, QAccessible::SentenceBoundary, {choice, 0, 3}},
        {Holder::TextBox, choice, 0, QAccessible::WordBoundary, {choice, 0, 3}},
        {Holder::TextBox, words, 1, QAccessible::WordBoundary, {QStringLiteral("abc"), 0, 3}},
        {Holder::TextBox, words, 7, QAccessible::WordBoundary, {QStringLiteral("def"), 4, 7}},
        {Holder::TextBox, words, 7, QAccessible::SentenceBoundary, {words, 0, 7}},
        {Holder::TextBox, QStringLiteral("-"), 0, QAccessible::WordBoundary, {QStringLiteral("-"), 0, 1}},
        // The print dialog's 印刷部数
        {Holder::SpinBox, QStringLiteral("12"), 2, QAccessible::WordBoundary, {QStringLiteral("12"), 0, 2}},
        {Holder::SpinBox, QStringLiteral("12"), 1, QAccessible::SentenceBoundary, {QStringLiteral("12"), 0, 2}},
    };
    for (const TextPartCase& c : cases) {
        ui::Form form;
        QWidget* widget = nullptr;
        if (c.holder == Holder::ComboBox) {
            auto* combo = new QComboBox(&form);
            combo->addItem(c.text);
            widget = combo;
        } else if (c.holder == Holder::SpinBox) {
            auto* spin = new QSpinBox(&form);
            spin->setValue(c.text.toInt());
            widget = spin;
        } else {
            widget = new QLineEdit(c.text, &form);
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QAccessibleTextInterface* text = accessible->textInterface();
        ASSERT_TRUE(text);
        if (c.holder == Holder::SpinBox) {
            // Still a spin box to the reader, its number told.
            EXPECT_EQ(accessible->role(), QAccessible::SpinBox);
            ASSERT_TRUE(accessible->valueInterface());
            EXPECT_EQ(accessible->valueInterface()->currentValue().toInt(), c.text.toInt());
            EXPECT_EQ(accessible->text(QAccessible::Value), c.text);
        }
        const std::optional<TextPart> part = askedWithin(text, c.offset, c.boundary);
        if (!part)
            ADD_FAILURE() << c.text.toStdString() << " at " << c.offset << " never answered";
        else
            EXPECT_EQ(*part, c.expected) << c.text.toStdString() << " at " << c.offset;
    }
}

TEST_F(AccessibleTest, TheInstructionLineDescribesItsWindow)
{
    ui::Form form;
    auto* line = new QLabel(&form);
    ui::showInstruction(line, QStringLiteral("会社名を選択し、［指定］を押してください。"));
    EXPECT_EQ(line->text(), QStringLiteral("会社名を選択し、［指定］を押してください。"));
    EXPECT_EQ(accessibleText(&form, QAccessible::Description), line->text());
    ui::showInstruction(line, QString());
    EXPECT_EQ(accessibleText(&form, QAccessible::Description), QString());
}

TEST_F(AccessibleTest, AnAccessKeyIsGivenToAButtonWhoseCaptionStays)
{
    ui::Form form;
    QPushButton* list = ui::button(&form, QStringLiteral("一覧表"));
    ui::accessKey(list, u'L');
    EXPECT_EQ(list->shortcut(), QKeySequence(Qt::ALT | Qt::Key_L));
    EXPECT_EQ(list->text(), QStringLiteral("一覧表"));
    EXPECT_EQ(accessibleText(list, QAccessible::Name), QStringLiteral("一覧表"));
    // The tooltip names the key, and screen readers read it as the description.
    EXPECT_EQ(list->toolTip(), QStringLiteral("一覧表 (Alt+L)"));
    EXPECT_EQ(accessibleText(list, QAccessible::Description), list->toolTip());
}

// Tab from a field into a group of three options, the third checked.
struct OptionGroupCase {
    const char* name;
    bool buttonGroup;   // grouped by a QButtonGroup rather than by their parent
    bool focusedBefore; // the first option had the focus once (Qt then keeps Tab on it)
};

void PrintTo(const OptionGroupCase& c, std::ostream* out)
{
    *out << c.name;
}

class TabIntoOptions : public AccessibleTest, public ::testing::WithParamInterface<OptionGroupCase> {};

TEST_P(TabIntoOptions, LandsOnTheCheckedOption)
{
    const OptionGroupCase c = GetParam();
    ui::Form form;
    auto* before = new QLineEdit(&form);
    auto* frame = new QWidget(&form);
    QRadioButton* options[3];
    auto* group = c.buttonGroup ? new QButtonGroup(&form) : nullptr;
    for (int i = 0; i < 3; ++i) {
        options[i] = ui::captioned<QRadioButton>(frame, QString::number(i));
        if (group)
            group->addButton(options[i]);
    }
    auto* after = new QLineEdit(&form);
    options[0]->setChecked(true);
    activate(form);
    if (c.focusedBefore)
        options[0]->setFocus(Qt::TabFocusReason);
    options[2]->setChecked(true);

    before->setFocus(Qt::OtherFocusReason);
    press(before, Qt::Key_Tab);
    EXPECT_TRUE(options[2]->hasFocus()) << QApplication::focusWidget()->accessibleName().toStdString();
    press(options[2], Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    press(after, Qt::Key_Backtab);
    EXPECT_TRUE(options[2]->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Groups, TabIntoOptions,
                         ::testing::Values(OptionGroupCase{"siblings", false, false},
                                           OptionGroupCase{"siblingsFocusedBefore", false, true},
                                           OptionGroupCase{"buttonGroup", true, false},
                                           OptionGroupCase{"buttonGroupFocusedBefore", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

// The history menu and the time-series form: the road from the evaluation
// menu, the field checks as the user meets them, and the three commands.
#include "common/Context.h"
#include "common/SheetExport.h"
#include "evaluation/history/RegisterHistoryForms.h"
#include "evaluation/history/frmHKatsuyou02.h"
#include "evaluation/history/frmMenuHKatsuyou.h"
#include "evaluation/workflow/frmMenuHyouka.h"
#include "formkit/Forms.h"
#include "platform/ui/Japanese.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/history/HistoryFixture.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/FileMode.h"
#include "tests/support/PreviewCapture.h"
#include "tests/support/UserInput.h"
#include "tests/support/Xlsx.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <array>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace history;
using namespace historytest;

const QString kGradeCaption = QStringLiteral("等級を入力してEnterキーを押してください。");

class HistoryFormTest : public HistoryFixture {
protected:
    void SetUp() override
    {
        HistoryFixture::SetUp();
        registerHistoryForms();
        context::current() = {};
    }

    // A form at the current date 2025-04-01 with D1 and D4 chosen.
    static void prepare(frmHKatsuyou02& form)
    {
        form.setCurrentDate(QStringLiteral("2025/4/1"));
        ASSERT_TRUE(form.chooseDate(0, kD1));
        ASSERT_TRUE(form.chooseDate(2, kD4));
        form.enterGrade(QStringLiteral("3"));
    }

    // The button of the form named by its caption without its access key.
    static QPushButton* buttonOf(QWidget* form, const QString& name)
    {
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (button->accessibleName() == name)
                return button;
        }
        ADD_FAILURE() << "no button " << name.toStdString();
        return nullptr;
    }

    // The control of the form that a screen reader names `name`.
    template <class Control> static Control* named(QWidget& form, const QString& name)
    {
        for (Control* control : form.findChildren<Control*>()) {
            if (control->accessibleName() == name)
                return control;
        }
        ADD_FAILURE() << "no control " << name.toStdString();
        return nullptr;
    }

    // The conditions of a run, in one line each, to compare before and after.
    static QStringList conditionLines(const frmHKatsuyou02& form)
    {
        const Conditions c = form.conditions();
        QStringList lines;
        for (const QDate& date : c.dates)
            lines << date.toString(Qt::ISODate);
        lines << c.currentDate.toString(Qt::ISODate) << c.grade << QString::number(int(c.scope))
              << QString::number(int(c.mode)) << c.employeeCode << c.sheetCode << c.elementCode;
        return lines;
    }
};

TEST_F(HistoryFormTest, TheEvaluationMenuLeadsToTheTimeSeriesForm)
{
    frmMenuHyouka menu;
    QStringList opened;
    QTimer::singleShot(0, [&] {
        opened << ui::topForm()->windowTitle();
        QTimer::singleShot(0, [&] {
            opened << ui::topForm()->windowTitle();
            ui::topForm()->reject();
            QTimer::singleShot(0, [] { ui::topForm()->reject(); });
        });
        if (QPushButton* button = buttonOf(ui::topForm(), QStringLiteral("時系列評価結果の表示(J)")))
            button->click();
    });
    menu.startResultUse();
    EXPECT_EQ(opened, QStringList({"評価履歴活用メニュー", "時系列評価結果"}));
    EXPECT_EQ(context::current().road, context::Road::ResultUse);
}

TEST_F(HistoryFormTest, TheDateFieldsRefuseWhatARunCannotUse)
{
    frmHKatsuyou02 form;
    form.setCurrentDate(QStringLiteral("abc"));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("日付の入力が正しくありません。･･･基準日【現在】"),
                        QStringLiteral("入力エラー"), ui::Icon::Critical);
    // A new current date bounds the dates offered.
    form.setCurrentDate(QStringLiteral("2024/4/1"));
    EXPECT_EQ(form.listedDates(0), QStringList({"2023/4/1", "2023/10/1", "2024/4/1"}));
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    EXPECT_EQ(form.listedDates(5).size(), 4);
    // A new date is rewritten zero-padded; the same date typed again keeps its form.
    QLineEdit* current = nullptr;
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == QStringLiteral("基準日【現在】"))
            current = edit;
    }
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->text(), QStringLiteral("2025/04/01"));
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    EXPECT_EQ(current->text(), QStringLiteral("2025/4/1"));

    messages.clear();
    EXPECT_TRUE(form.chooseDate(0, kD1));
    EXPECT_FALSE(form.chooseDate(3, kD1));
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("基準日が重複しています。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    // A refused date stays chosen until the user picks another.
    EXPECT_EQ(form.conditions().dates[3], kD1);
    EXPECT_TRUE(form.chooseDate(3, kD3));
    EXPECT_FALSE(form.chooseDate(1, kD2));
    EXPECT_EQ(messages.last().title, QStringLiteral("未確定データあり"));
    EXPECT_EQ(form.conditions().dates[1], kD2);
    form.resetDates();
    EXPECT_FALSE(form.conditions().dates[0].isValid());
}

// Moving the current date before chosen dates takes them out of their
// choices, and says which, once; a move that takes none out says nothing.
TEST_F(HistoryFormTest, AnEarlierCurrentDateSaysWhichChosenDatesItTookOut)
{
    frmHKatsuyou02 form;
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    ASSERT_TRUE(form.chooseDate(0, kD1));
    ASSERT_TRUE(form.chooseDate(1, kD4));
    ASSERT_TRUE(form.chooseDate(2, kD3));
    messages.clear();

    form.setCurrentDate(QStringLiteral("2023/12/1"));
    EXPECT_EQ(form.conditions().dates, (std::array<QDate, kSlots>{kD1, QDate(), QDate(), QDate(), QDate(), QDate()}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_LAST_MESSAGE(
        messages,
        QStringLiteral("基準日【現在】より後の基準日を「表示する基準日」から外しました。\n2024/10/1、2024/4/1"),
        QStringLiteral("確認"), ui::Icon::Information);

    form.setCurrentDate(QStringLiteral("2025/4/1"));
    form.setCurrentDate(QStringLiteral("2023/4/1"));
    EXPECT_EQ(messages.count(), 1) << "a date on the bound stays";
    EXPECT_EQ(form.conditions().dates[0], kD1);
}

// The form has no cancel button: Escape leaves it open with every condition
// set, wherever the focus is; only 閉じる closes it.
TEST_F(HistoryFormTest, EscapeLeavesTheFormOpenWithItsConditions)
{
    frmHKatsuyou02 form;
    form.show();
    QApplication::setActiveWindow(&form);
    const auto escapeIn = [&](QWidget* control) {
        ASSERT_NE(control, nullptr);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible()) << control->accessibleName().toStdString();
        form.show();
    };
    prepare(form);
    form.setScope(Scope::OneEmployee);
    // Leaving the grade lists its employees anew: it is left before one is picked.
    escapeIn(named<QLineEdit>(form, kGradeCaption));
    escapeIn(named<QAbstractItemView>(form, QStringLiteral("社員")));
    form.pickEmployee(2);
    form.setMode(ScoreMode::Element);
    form.chooseSheet(QStringLiteral("1"));
    form.chooseElement(QStringLiteral("1"));
    const QStringList set = conditionLines(form);
    for (QWidget* control :
         {static_cast<QWidget*>(named<QAbstractItemView>(form, QStringLiteral("評価要素"))),
          static_cast<QWidget*>(buttonOf(&form, QStringLiteral("一覧表"))),
          static_cast<QWidget*>(dateChoices(form).last()), static_cast<QWidget*>(dateChoices(form).first()),
          static_cast<QWidget*>(named<QLineEdit>(form, QStringLiteral("基準日【現在】")))})
        escapeIn(control);
    EXPECT_EQ(conditionLines(form), set);
    buttonOf(&form, QStringLiteral("閉じる(C)"))->click();
    EXPECT_FALSE(form.isVisible());
}

// Every caption fits its control, in the face the form is drawn for and in
// the taller and wider fallback face: the upright caption of the six dates
// shows its last line, "Excel にデータを送る" each of its lines, and each
// option its text inside its frame.
TEST_F(HistoryFormTest, TheCaptionsFitTheirControlsInEitherFace)
{
    const QFont former = QApplication::font();
    // The IPA face by the name the font database gives it, Japanese in a
    // Japanese locale.
    for (const QString& family : {ui::japaneseFamily(QStringLiteral("ＭＳ Ｐゴシック")), ui::kSansFamily}) {
        SCOPED_TRACE(family.toStdString());
        QFont face(family);
        face.setPointSize(9);
        ASSERT_EQ(QFontInfo(face).family(), face.family());
        QApplication::setFont(face);
        frmHKatsuyou02 form;
        form.show();
        QLabel* dates = named<QLabel>(form, QStringLiteral("表示する基準日"));
        ASSERT_NE(dates, nullptr);
        EXPECT_LE(dates->sizeHint().height(), dates->height());
        QPushButton* workbook = buttonOf(&form, QStringLiteral("Excel にデータを送る"));
        ASSERT_NE(workbook, nullptr);
        const QStringList lines = workbook->text().split(u'\n');
        for (const QString& line : lines)
            EXPECT_LE(workbook->fontMetrics().horizontalAdvance(line), workbook->width() - 4) << line.toStdString();
        EXPECT_LE(lines.size() * workbook->fontMetrics().lineSpacing(), workbook->height() - 4);
        for (QRadioButton* option : form.findChildren<QRadioButton*>()) {
            // Where its text ends, beside the round mark and the gap after it.
            const int textEnd = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                                option->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) +
                                option->fontMetrics().horizontalAdvance(option->text());
            EXPECT_LE(textEnd, option->width()) << option->text().toStdString();
            EXPECT_LE(option->x() + textEnd, option->parentWidget()->contentsRect().right() - 3)
                << option->text().toStdString();
        }
    }
    QApplication::setFont(former);
}

// A date picked and left for a control that checks nothing ("やり直し", on
// the way by Tab) is checked when a command runs, and refused there.
TEST_F(HistoryFormTest, APickedDateNotYetCheckedIsCheckedBeforeTheRun)
{
    frmHKatsuyou02 form;
    prepare(form);
    QComboBox* second = dateChoices(form).at(1);
    ASSERT_NE(second, nullptr);
    const int row = second->findData(kD4);
    second->setCurrentIndex(row);
    emit second->activated(row);
    testsupport::PreviewCapture previews;
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_EQ(previews.count(), 0);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("基準日が重複しています。"), QStringLiteral("入力エラー"),
                        ui::Icon::Critical);
    // The refused date stays, and every run refuses it until it is mended.
    EXPECT_EQ(form.conditions().dates[1], kD4);
    messages.clear();
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_EQ(previews.count(), 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("基準日が重複しています。")});
    ASSERT_TRUE(form.chooseDate(1, kD3));
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_EQ(previews.count(), 1);
}

// やり直し gives up the dates chosen only once the user has said はい to its
// question, whose default, the answer Enter gives, is いいえ. With no date
// chosen there is nothing to lose, and no question.
TEST_F(HistoryFormTest, ResettingTheDatesAsksFirst)
{
    frmHKatsuyou02 form;
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    QPushButton* reset = buttonOf(&form, QStringLiteral("やり直し"));
    ASSERT_NE(reset, nullptr);
    reset->click();
    EXPECT_TRUE(messages.empty());

    ASSERT_TRUE(form.chooseDate(0, kD1));
    ASSERT_TRUE(form.chooseDate(1, kD4));
    messages.answer({ui::Answer::No});
    reset->click();
    ASSERT_EQ(messages.count(), 1);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("選んだ『表示する基準日』をすべて取り消しますか？"),
                        QStringLiteral("やり直しの確認"), ui::Icon::Question);
    EXPECT_EQ(messages.last().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No);
    EXPECT_EQ(form.conditions().dates[0], kD1);
    EXPECT_EQ(form.conditions().dates[1], kD4);

    messages.answer({ui::Answer::Yes});
    reset->click();
    for (const QDate& date : form.conditions().dates)
        EXPECT_FALSE(date.isValid());
}

// The grade box is named by the caption over it, as a text box is by its
// label, and the position choice that takes its place is labelled by it.
TEST_F(HistoryFormTest, TheGradeBoxIsNamedByTheCaptionOverIt)
{
    frmHKatsuyou02 form;
    form.show();
    QApplication::setActiveWindow(&form);
    QLabel* caption = nullptr;
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text() == kGradeCaption)
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    auto* box = qobject_cast<QLineEdit*>(caption->buddy());
    ASSERT_NE(box, nullptr) << "the caption names no text box";
    EXPECT_TRUE(box->isVisible());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name), kGradeCaption);

    form.setSelection(Selection::Position);
    auto* position = named<QComboBox>(form, QStringLiteral("役職"));
    ASSERT_NE(position, nullptr);
    QStringList labels;
    for (const auto& relation : QAccessible::queryAccessibleInterface(position)->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{QStringLiteral("役職を選択してEnterキーを押してください。")});
}

// What the window's notification for screen readers says, if it is shown.
QString announcement(QWidget& window)
{
    for (QWidget* child : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(child);
        if (iface && iface->role() == QAccessible::Notification && child->isVisible())
            return child->accessibleName();
    }
    return {};
}

// The dates fill from the top: a click on an empty date below the first
// empty one takes the focus there, and the clicked list does not drop down;
// a screen reader is told where the focus went.
TEST_F(HistoryFormTest, AClickOnALaterEmptyDateGoesToTheFirstEmptyOne)
{
    frmHKatsuyou02 form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    ASSERT_TRUE(form.chooseDate(0, kD1));
    const QList<QComboBox*> dates = dateChoices(form);
    ASSERT_FALSE(dates.contains(nullptr));
    dates[1]->setFocus();
    testsupport::clickAsUser(dates[3]);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dates[1]->hasFocus());
    EXPECT_FALSE(dates[3]->view()->isVisible());
    // A screen reader hears nothing of a focus that comes straight back: it
    // is told where the focus went.
    EXPECT_EQ(announcement(form), QStringLiteral("表示する基準日 2"));
    // The first empty one itself opens as clicked.
    dates[0]->setFocus();
    testsupport::clickAsUser(dates[1]);
    EXPECT_TRUE(dates[1]->view()->isVisible());
    dates[1]->hidePopup();
}

// Tab, and Enter, which moves on as Tab does, lead on out of the date
// choices: from the first empty one, or from a date below it, the focus passes
// the later empty choices by and goes on to やり直し. The dates still fill from
// the top: a move down onto the first empty choice stays there, and so does
// Shift+Tab back into the empty ones.
TEST_F(HistoryFormTest, TabAndEnterLeadOnOutOfTheDates)
{
    const QString reset = QStringLiteral("やり直し");
    const struct {
        std::vector<int> chosen; // the slots that hold a date
        int from;                // a slot, or kSlots for やり直し
        Qt::Key key;
        QString to;
    } cases[] = {
        {{}, 0, Qt::Key_Tab, reset},
        {{}, 0, Qt::Key_Return, reset},
        {{0}, 0, Qt::Key_Tab, QStringLiteral("表示する基準日 2")},
        {{0}, 1, Qt::Key_Tab, reset},
        {{0}, 1, Qt::Key_Return, reset},
        {{0, 2}, 1, Qt::Key_Tab, QStringLiteral("表示する基準日 3")},
        {{0, 2}, 2, Qt::Key_Return, reset},
        {{0, 1, 2}, 2, Qt::Key_Tab, QStringLiteral("表示する基準日 4")},
        {{0}, kSlots, Qt::Key_Backtab, QStringLiteral("表示する基準日 2")},
    };
    const std::array<QDate, 3> dates = {kD1, kD3, kD4};
    for (const auto& c : cases) {
        frmHKatsuyou02 form;
        form.show();
        QApplication::setActiveWindow(&form);
        form.setCurrentDate(QStringLiteral("2025/4/1"));
        for (size_t i = 0; i < c.chosen.size(); ++i)
            ASSERT_TRUE(form.chooseDate(c.chosen[i], dates[i]));
        QWidget* from = c.from < kSlots ? static_cast<QWidget*>(dateChoices(form).at(c.from)) : buttonOf(&form, reset);
        from->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(from, c.key);
        QCoreApplication::processEvents();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->accessibleName(), c.to)
            << c.chosen.size() << " dates, from " << c.from << " by key " << int(c.key);
    }
}

// With no date chosen, Tab from the current date reaches every condition and
// command of the form.
TEST_F(HistoryFormTest, TabFromTheCurrentDateReachesTheCommands)
{
    frmHKatsuyou02 form;
    form.show();
    QApplication::setActiveWindow(&form);
    named<QLineEdit>(form, QStringLiteral("基準日【現在】"))->setFocus(Qt::OtherFocusReason);
    QStringList reached;
    for (int step = 0; step < 12 && !reached.contains(QStringLiteral("閉じる(C)")); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        reached << QApplication::focusWidget()->accessibleName();
    }
    for (const char* control : {"等級を入力してEnterキーを押してください。", "得点計", "チェック", "一覧表",
                                "Excel にデータを送る", "閉じる(C)"})
        EXPECT_TRUE(reached.contains(QString::fromUtf8(control)))
            << control << ": " << reached.join(u'|').toStdString();
}

TEST_F(HistoryFormTest, TheListShowsTheRunsEmployees)
{
    frmHKatsuyou02 form;
    prepare(form);
    testsupport::PreviewCapture previews;
    form.runOutput(frmHKatsuyou02::Output::List);
    ASSERT_EQ(previews.count(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("000005")));
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("1,234.50")));
    EXPECT_EQ(context::current().evaluation.ageDate, kCurrent);

    form.runOutput(frmHKatsuyou02::Output::Check);
    ASSERT_EQ(previews.count(), 2);
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("評価段階チェック")));
}

TEST_F(HistoryFormTest, OnePickedEmployeeIsCheckedAgainAtTheRun)
{
    frmHKatsuyou02 form;
    prepare(form);
    form.setScope(Scope::OneEmployee);
    EXPECT_TRUE(form.employeeListShown());
    EXPECT_EQ(form.listedEmployees(), QStringList({"000001", "000002", "000004", "000005"}));
    form.pickEmployee(3);
    testsupport::PreviewCapture previews;
    form.runOutput(frmHKatsuyou02::Output::List);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("大野 五郎")));
    EXPECT_FALSE(previews.lastText().contains(QStringLiteral("000001")));

    // Moved to grade 4 on the current date since the list was built: the
    // list still shows him, and the refusal says why he is not taken.
    transfer("000005", "2025-04-01", "4", "01");
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_EQ(previews.count(), 1);
    EXPECT_TRUE(form.listedEmployees().contains(QStringLiteral("000005")));
    EXPECT_LAST_MESSAGE(messages,
                        QStringLiteral("選択した社員（大野 五郎）は、基準日【現在】の等級「3」に当てはまりません。\n"
                                       "等級を入力し直してEnterキーを押し、社員の一覧を作り直してください。"),
                        QStringLiteral("確認"), ui::Icon::Information);
}

// A company file another program holds locked: the employee list, which
// takes every employee's posting at the current date first, waits for it in a
// worker while the program's thread goes on, and lists once the file is free.
TEST_F(HistoryFormTest, TheEmployeeListWaitsForALockedFileWhileTheProgramGoesOn)
{
    frmHKatsuyou02 form;
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    form.setScope(Scope::OneEmployee);
    shelltest::OtherClerk otherProgram(QStringLiteral("履歴"));
    otherProgram.holdLockedFor(1500);

    form.enterGrade(QStringLiteral("3"));

    EXPECT_TRUE(otherProgram.letGo());
    EXPECT_EQ(form.listedEmployees(), QStringList({"000001", "000002", "000004", "000005"}))
        << messages.texts().join(u'|').toStdString();
}

// A refilled employee list shows its top with its first row current: the
// employee that a run of one employee takes until another is picked is in
// sight, wherever the former list was scrolled to.
TEST_F(HistoryFormTest, ARefilledEmployeeListShowsTheEmployeeARunTakes)
{
    for (int i = 0; i < 24; ++i) {
        const QByteArray code = QByteArray::number(100 + i).rightJustified(6, '0');
        person(code.constData(), "社員 一同", "1980-01-01");
        transfer(code.constData(), "2020-04-01", i < 12 ? "5" : "6", "01");
    }
    frmHKatsuyou02 form;
    form.show();
    QApplication::setActiveWindow(&form);
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    form.setScope(Scope::OneEmployee);
    form.enterGrade(QStringLiteral("5"));
    QTableView* grid = named<QTableView>(form, QStringLiteral("社員"));
    ASSERT_NE(grid, nullptr);
    form.pickEmployee(11);
    grid->scrollToBottom();
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);

    form.enterGrade(QStringLiteral("6"));
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex())));
    EXPECT_EQ(form.conditions().employeeCode, QStringLiteral("000112"));
}

TEST_F(HistoryFormTest, ARefusedRunNamesWhatIsMissing)
{
    frmHKatsuyou02 form;
    form.setCurrentDate(QStringLiteral("2025/4/1"));
    form.chooseDate(0, kD1);
    testsupport::PreviewCapture previews;
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("等級を入力してください。"), QStringLiteral("等級入力の確認"),
                        ui::Icon::Critical);
    // The position list offers positions; it chooses none by itself.
    form.setSelection(Selection::Position);
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("役職を指定してください。"), QStringLiteral("役職指定の確認"),
                        ui::Icon::Critical);
    form.setMode(ScoreMode::Element);
    form.choosePosition(QStringLiteral("01"));
    form.setSelection(Selection::Grade);
    form.setSelection(Selection::Position);
    EXPECT_EQ(form.conditions().positionCode, QStringLiteral("01")) << "switching back keeps the chosen position";
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートを指定してください。"),
                        QStringLiteral("評価シート指定の確認"), ui::Icon::Critical);
    // The sheet list's start row, made current as the list takes the focus,
    // is no choice: no elements are offered and the run is refused again.
    QListView* sheetList = nullptr;
    for (QListView* list : form.findChildren<QListView*>()) {
        if (list->accessibleName() == QStringLiteral("評価シート"))
            sheetList = list;
    }
    ASSERT_NE(sheetList, nullptr);
    form.show();
    QApplication::setActiveWindow(&form);
    sheetList->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(sheetList->currentIndex().isValid());
    messages.clear();
    form.runOutput(frmHKatsuyou02::Output::List);
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("評価シートを指定してください。"),
                        QStringLiteral("評価シート指定の確認"), ui::Icon::Critical);
    for (QListView* list : form.findChildren<QListView*>())
        EXPECT_TRUE(list == sheetList || !list->isVisible()) << list->accessibleName().toStdString();
    form.chooseSheet(QStringLiteral("1"));
    form.chooseElement(QStringLiteral("1"));
    // Another sheet reached with the arrow keys lists its own elements: the
    // element of the former sheet is no longer chosen.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(sheetList, &down);
    EXPECT_NE(form.conditions().sheetCode, QStringLiteral("1"));
    EXPECT_TRUE(form.conditions().elementCode.isEmpty());
    form.chooseSheet(QStringLiteral("1"));
    form.chooseElement(QStringLiteral("1"));
    form.runOutput(frmHKatsuyou02::Output::List);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(previews.lastText().contains(QStringLiteral("評価要素別（仕事の質）")));
}

// A disk failure while the list is built is described in Japanese, with the
// engine's own text below, and nothing is previewed.
TEST_F(HistoryFormTest, ADiskFailureDuringTheListIsDescribedInJapanese)
{
    testsupport::FailingDisk disk;
    const db::CompanyFileSet files = conn().files();
    conn().open(files); // through the failing disk
    frmHKatsuyou02 form;
    prepare(form);
    testsupport::PreviewCapture previews;
    disk.fail(SQLITE_IOERR_WRITE);
    form.runOutput(frmHKatsuyou02::Output::List);
    disk.heal();
    EXPECT_TRUE(previews.empty());
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("ディスクの読み書きでエラーが発生しました。\ndisk I/O error"),
                        QString(), ui::Icon::None);
    conn().close(); // before the failing disk goes
}

TEST_F(HistoryFormTest, TheWorkbookIsWrittenIntoTheCompanyFolderAndOpened)
{
    frmHKatsuyou02 form;
    prepare(form);
    QStringList opened;
    sheets::setSheetOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    form.runOutput(frmHKatsuyou02::Output::Workbook);
    sheets::setSheetOpener({});
    ASSERT_EQ(opened.size(), 1) << messages.texts().join(u'|').toStdString();
    EXPECT_TRUE(opened.first().startsWith(conn().files().folderPath));
    EXPECT_TRUE(opened.first().contains(QStringLiteral("時系列評価結果_")));
    const QMap<QString, QString> cells = testsupport::xlsxCells(opened.first());
    EXPECT_EQ(cells.value("A1"), "時系列評価結果");
    EXPECT_EQ(cells.value("A8"), "000005");
    EXPECT_TRUE(messages.empty());
}

// The workbook holds personal data: owner-only whatever the umask; where the
// desktop cannot open it, the message names it.
TEST_F(HistoryFormTest, TheWorkbookIsOwnerOnlyAndNamedWhenNothingOpensIt)
{
    frmHKatsuyou02 form;
    prepare(form);
    sheets::setSheetOpener([](const QString&) { return false; });
    const mode_t old = ::umask(022);
    form.runOutput(frmHKatsuyou02::Output::Workbook);
    ::umask(old);
    sheets::setSheetOpener({});
    ASSERT_EQ(messages.count(), 1);
    const QStringList lines = messages.last().text.split(u'\n');
    ASSERT_EQ(lines.size(), 3) << messages.last().text.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("このファイルを開くアプリケーションが見つからないため、開けませんでした。"));
    const QString path = lines[2];
    EXPECT_TRUE(path.startsWith(conn().files().folderPath)) << path.toStdString();
    EXPECT_EQ(testsupport::fileMode(path), mode_t(0600));
}

} // namespace

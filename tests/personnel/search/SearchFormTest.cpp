// The search form 検索条件 as a user works it: the condition fields, the list,
// and the hand-over of the list to the record and retirement forms and to the
// printed lists.

#include "common/SheetExport.h"
#include "formkit/Forms.h"
#include "personnel/search/frmJinjiSiborikomi.h"
#include "personnel/search/frmJinjiSiborikomi2.h"
#include "platform/base/Clock.h"
#include "platform/report/Preview.h"
#include "tests/personnel/search/SearchFixture.h"
#include "tests/support/ScreenReader.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Stands in for a personnel form: notes what it was opened with and closes.
struct Opened {
    QString form;
    bool narrowed = false;
    QString employee;
    QStringList narrowedEmployees;
};

class SearchFormTest : public searchtest::SearchFixture {
protected:
    void SetUp() override
    {
        SearchFixture::SetUp();
        appclock::setFixed(QDateTime(QDate(2018, 4, 1), QTime(9, 0)));
        const searchtest::Person people[] = {
            {"000001", "山田太郎", "ﾔﾏﾀﾞﾀﾛｳ", "2", "1980-04-01", "2000-04-01"},
            {"000002", "山本花子", "ﾔﾏﾓﾄﾊﾅｺ", "3", "1972-02-29", "1995-04-01"},
            {"000010", "佐藤一郎", "ｻﾄｳｲﾁﾛｳ", "2", "1970-04-02", "1999-04-01"},
        };
        for (const searchtest::Person& p : people)
            addPerson(p);
        addTransfer("000001", "2000-04-01", "02", "01");
        addTransfer("000002", "1995-04-01", "01", "02");
        addTransfer("000010", "1999-04-01", "01", "01");
        for (const char* name : {"frmRireki", "frmJinjiTaisyokusyori"}) {
            const QString form = QString::fromUtf8(name);
            forms::registerForm(form, [this, form](QWidget* parent) {
                opened.append({form, context::current().personnel.recordOpening == context::RecordOpening::Narrowed,
                               context::current().personnel.employeeCode, narrowed()});
                if (whileOpen)
                    whileOpen();
                auto* stand = new ui::Form(parent);
                QTimer::singleShot(0, stand, &QDialog::accept);
                return stand;
            });
        }
    }

    void TearDown() override
    {
        appclock::clearFixed();
        SearchFixture::TearDown();
    }

    // The form, shown and active, as a menu opens it for one purpose.
    std::unique_ptr<frmJinjiSiborikomi> openForm(context::SearchPurpose purpose)
    {
        context::current().searchPurpose = purpose;
        auto form = std::make_unique<frmJinjiSiborikomi>();
        form->show();
        QApplication::setActiveWindow(form.get());
        return form;
    }

    // Calls `check` with each of the two search forms, 検索条件 and
    // 退職者検索, shown and active, and with its first date box.
    void onEachSearchForm(const std::function<void(QWidget* form, QLineEdit* date)>& check)
    {
        context::current().searchPurpose = context::SearchPurpose::RetireeList;
        frmJinjiSiborikomi2 retirees;
        const auto search = openForm(context::SearchPurpose::LedgerReport);
        for (QWidget* form : {static_cast<QWidget*>(search.get()), static_cast<QWidget*>(&retirees)}) {
            SCOPED_TRACE(form->objectName().toStdString());
            form->show();
            QApplication::setActiveWindow(form);
            check(form, child<QLineEdit>(form, "Text1"));
        }
    }

    template <class W> static W* child(QWidget* form, const char* name)
    {
        W* w = form->findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static void mouse(QWidget* target, QEvent::Type type)
    {
        QMouseEvent event(type, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // Types into a field and leaves it with a click on `next`, as a user does.
    static void type(QLineEdit* field, const QString& text, QWidget* next)
    {
        field->setFocus();
        field->setText(text);
        mouse(next, QEvent::MouseButtonPress);
    }

    // Clicks a button with the mouse: the field being left is checked first.
    static void click(QWidget* form, const char* button)
    {
        QPushButton* b = child<QPushButton>(form, button);
        mouse(b, QEvent::MouseButtonPress);
        mouse(b, QEvent::MouseButtonRelease);
    }

    // Enters a combo and chooses the row whose name is `name` (none for "").
    static void choose(QWidget* form, int index, const QString& name)
    {
        auto* combo = child<QComboBox>(form, QStringLiteral("DataCombo1(%1)").arg(index).toUtf8().constData());
        combo->setFocus(Qt::TabFocusReason);
        const int row = name.isEmpty() ? -1 : combo->findText(name);
        ASSERT_TRUE(name.isEmpty() || row >= 0) << name.toStdString();
        combo->setCurrentIndex(row);
        Q_EMIT combo->activated(row);
    }

    static QStringList gridCodes(QWidget* form)
    {
        auto* grid = child<QTableView>(form, "DataGrid1");
        QStringList codes;
        if (!grid->model())
            return codes;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            codes << grid->model()->index(r, 0).data().toString();
        return codes;
    }

    QList<Opened> opened;
    std::function<void()> whileOpen; // what the user does in the form opened
};

TEST_F(SearchFormTest, ACodeTakesThePlaceOfEveryOtherCondition)
{
    auto form = openForm(context::SearchPurpose::RecordEdit);
    auto* code = child<QLineEdit>(form.get(), "txtFields(0)");
    auto* reading = child<QLineEdit>(form.get(), "txtFields(1)");
    auto* date = child<QLineEdit>(form.get(), "Text1");
    EXPECT_EQ(date->text(), "2018/4/1");

    auto* grid = child<QTableView>(form.get(), "DataGrid1");
    type(reading, "ﾔﾏ", code);
    type(code, "10", grid);
    EXPECT_EQ(code->text(), "000010");
    EXPECT_FALSE(reading->isEnabled());
    EXPECT_FALSE(child<QComboBox>(form.get(), "DataCombo1(1)")->isEnabled());
    EXPECT_EQ(reading->text(), "ﾔﾏ") << "a disabled field keeps its content";
    click(form.get(), "Command1");
    EXPECT_EQ(gridCodes(form.get()), QStringList{"000010"});
    EXPECT_EQ(child<QLabel>(form.get(), "Label18")->text(), "対象者数： 1 人");

    type(code, "", grid);
    EXPECT_TRUE(reading->isEnabled());
    click(form.get(), "Command1");
    EXPECT_EQ(gridCodes(form.get()), (QStringList{"000001", "000002"}));
    // A screen reader reads the code and name of each row, and nothing else.
    const QStringList cells = testsupport::accessibleCells(grid);
    ASSERT_EQ(cells.size(), 4) << cells.join(u',').toStdString();
    EXPECT_EQ(cells.at(0), "000001");
    EXPECT_EQ(cells.at(2), "000002");
    // The master combos read their names only.
    auto* category = child<QComboBox>(form.get(), "DataCombo1(0)");
    const QStringList names = testsupport::accessibleCells(category->view());
    EXPECT_EQ(names.size(), category->count());
    EXPECT_TRUE(names.contains("正社員")) << names.join(u',').toStdString();
    EXPECT_FALSE(names.contains("01"));

    reading->setFocus();
    reading->setText("ﾏﾙ");
    click(form.get(), "Command1");
    EXPECT_LAST_MESSAGE(messages, "該当する社員データはありません。", "検索結果", ui::Icon::Critical);
    EXPECT_EQ(child<QLabel>(form.get(), "Label18")->text(), "対象者数： 0 人");
}

TEST_F(SearchFormTest, FieldsAreCheckedAsTheyAreLeft)
{
    auto form = openForm(context::SearchPurpose::LedgerReport);
    auto* date = child<QLineEdit>(form.get(), "Text1");
    auto* age = child<QLineEdit>(form.get(), "Text2");

    const struct {
        const char* typed;
        const char* message; // nullptr: accepted
        const char* shown;
    } cases[] = {
        {"2000/04/01", nullptr, "2000/4/1"},
        {"2000-4-2", nullptr, "2000/4/2"},
        {"2000/13/1", "日付の入力が正しくありません。", "2000/13/1"},
        {"", "未入力は許されません。", ""},
    };
    for (const auto& k : cases) {
        messages.clear();
        type(date, QString::fromUtf8(k.typed), age);
        EXPECT_EQ(date->text(), QString::fromUtf8(k.shown)) << k.typed;
        if (k.message) {
            EXPECT_LAST_MESSAGE(messages, QString::fromUtf8(k.message), "入力エラー", ui::Icon::Critical);
            EXPECT_EQ(QApplication::focusWidget(), date) << k.typed;
        } else {
            EXPECT_TRUE(messages.empty()) << k.typed;
        }
    }
    // キャンセル works while the date is refused, and keeps the date.
    messages.clear();
    click(form.get(), "Command2");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(child<QLabel>(form.get(), "Label18")->text(), "対象者数：");

    type(date, "2018/4/1", age);
    type(age, "05", date);
    EXPECT_EQ(age->text(), "5");
}

// Escape belongs to the field on both search forms: neither form closes on
// it, and what was typed stays.
TEST_F(SearchFormTest, EscapeClosesNeitherSearchForm)
{
    onEachSearchForm([](QWidget* form, QLineEdit* field) {
        field->setFocus();
        field->setText(QStringLiteral("2001/4/1"));
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(field->text(), QStringLiteral("2001/4/1"));
        EXPECT_EQ(QApplication::focusWidget(), field);
    });
}

// Entering a condition by the keyboard selects nothing of it, on both
// search forms: typing adds to the text.
TEST_F(SearchFormTest, EnteringAConditionSelectsNothing)
{
    onEachSearchForm([](QWidget* form, QLineEdit* field) {
        field->setText(QStringLiteral("2018/4/1"));
        for (Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason}) {
            form->setFocus();
            field->setFocus(reason);
            ASSERT_TRUE(field->hasFocus());
            EXPECT_FALSE(field->hasSelectedText()) << reason;
        }
    });
}

TEST_F(SearchFormTest, ChangingTheDepartmentDropsTheSection)
{
    auto form = openForm(context::SearchPurpose::RecordEdit);
    choose(form.get(), personnel::Department, "総務部");
    choose(form.get(), personnel::Section, "人事課");
    click(form.get(), "Command1");
    EXPECT_EQ(gridCodes(form.get()), QStringList{"000002"});

    choose(form.get(), personnel::Department, "経理部");
    EXPECT_EQ(child<QComboBox>(form.get(), "DataCombo1(2)")->currentIndex(), -1);
    click(form.get(), "Command1");
    EXPECT_EQ(gridCodes(form.get()), QStringList{"000001"}) << "no section of the former department remains";

    choose(form.get(), personnel::Section, "経理課");
    EXPECT_EQ(child<QComboBox>(form.get(), "DataCombo1(2)")->count(), 2) << "the sections of 経理部";
    choose(form.get(), personnel::Department, "");
    messages.clear();
    choose(form.get(), personnel::Section, "");
    EXPECT_LAST_MESSAGE(messages, "条件に合致するデータはありません。", "入力エラー", ui::Icon::Critical);
}

// The employee chosen in the list reaches the context only as the record
// form opens for that employee alone: listing, a refused hand-over and the
// whole list leave the employee of the context as it was.
TEST_F(SearchFormTest, TheListIsHandedToTheRecordForm)
{
    context::current().personnel.employeeCode = "000002";
    auto form = openForm(context::SearchPurpose::RecordEdit);
    click(form.get(), "Command4");
    EXPECT_LAST_MESSAGE(messages, "処理する人を選択してください。", "選択エラー", ui::Icon::Critical);
    EXPECT_TRUE(opened.isEmpty());

    click(form.get(), "Command1");
    EXPECT_EQ(context::current().personnel.employeeCode, "000002");
    click(form.get(), "Command4");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].form, "frmRireki");
    EXPECT_TRUE(opened[0].narrowed);
    EXPECT_EQ(opened[0].narrowedEmployees, (QStringList{"000001", "000002", "000010"}));
    EXPECT_EQ(context::current().personnel.employeeCode, "000002");

    auto* grid = child<QTableView>(form.get(), "DataGrid1");
    grid->selectRow(2);
    click(form.get(), "Command5");
    ASSERT_EQ(opened.size(), 2);
    EXPECT_FALSE(opened[1].narrowed);
    EXPECT_EQ(opened[1].employee, "000010");
    EXPECT_EQ(opened[1].narrowedEmployees.size(), 3) << "the whole list is handed over all the same";
    EXPECT_EQ(grid->currentIndex().row(), 2);
}

// Once the record form closes the list is read again: an employee deleted
// there is gone from it (choosing him opened an empty record), and the
// employee handed over stays the current one.
TEST_F(SearchFormTest, TheListIsReadAgainOnceTheRecordFormCloses)
{
    auto form = openForm(context::SearchPurpose::RecordEdit);
    click(form.get(), "Command1");
    auto* grid = child<QTableView>(form.get(), "DataGrid1");
    grid->selectRow(2);
    whileOpen = [this] {
        for (const char* table : {"履歴書テーブル", "異動テーブル"})
            conn().execute(QStringLiteral("DELETE FROM %1 WHERE 社員Code = '000002'").arg(QString::fromUtf8(table)));
    };
    click(form.get(), "Command5");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(gridCodes(form.get()), (QStringList{"000001", "000010"}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
}

TEST_F(SearchFormTest, TheRetirementFormTakesOneEmployee)
{
    auto form = openForm(context::SearchPurpose::Retirement);
    EXPECT_FALSE(child<QPushButton>(form.get(), "Command4")->isVisible());
    click(form.get(), "Command1");
    click(form.get(), "Command5");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].form, "frmJinjiTaisyokusyori");
    EXPECT_EQ(opened[0].employee, "000001");
}

// A list by code rebuilds no snapshot: the ledger builds its own.
TEST_F(SearchFormTest, TheLedgerPrintsTheListedEmployeesAtTheDate)
{
    conn().execute("DELETE FROM IdoChuusyutsuNen");
    conn().execute("DELETE FROM IdoChuusyutsuMax2");
    context::current().personnel.employeeCode = "000001";
    auto form = openForm(context::SearchPurpose::LedgerReport);
    QStringList titles;
    QList<int> rows;
    report::ScopedPreviewHook hook([&](const report::Document& document) {
        titles << document.title();
        rows << document.rows().recordCount();
    });
    child<QLineEdit>(form.get(), "txtFields(0)")->setFocus();
    child<QLineEdit>(form.get(), "txtFields(0)")->setText("2");
    click(form.get(), "Command1");
    click(form.get(), "Command4");
    click(form.get(), "Command5");
    EXPECT_EQ(titles, (QStringList{"社員台帳", "社員台帳"}));
    EXPECT_EQ(rows, (QList<int>{1, 1}));
    EXPECT_EQ(context::current().personnel.employeeCode, "000001") << "a printed list opens no personnel form";
    EXPECT_EQ(narrowed(), QStringList{"000002"});
    EXPECT_EQ(conn().scalar("SELECT 所属小名 FROM IdoChuusyutsuMax2 WHERE 社員Code = '000002'").toString(), "人事課");
}

// The sheet goes into the company folder and to the desktop's application,
// the hourglass up until the application has it and gone afterwards.
TEST_F(SearchFormTest, TheEmployeeSheetIsSavedInTheCompanyFolderUnderTheHourglass)
{
    QStringList sent;
    bool busy = false;
    sheets::setSheetOpener([&](const QString& path) {
        sent << path;
        busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        return true;
    });
    auto form = openForm(context::SearchPurpose::EmployeeExcel);
    click(form.get(), "Command1");
    click(form.get(), "Command4");
    sheets::setSheetOpener({});
    EXPECT_EQ(sent, QStringList{conn().files().folderPath + QStringLiteral("/社員情報_2018年4月1日.xlsx")});
    EXPECT_TRUE(busy);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(messages.empty()) << messages.texts().join(u'|').toStdString();
}

} // namespace

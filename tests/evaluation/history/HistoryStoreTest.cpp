// The evaluation history's store: the checks of the fields and of a run, the
// snapshot at the current date, and the rows of HHyou13 for the time series
// and the rating-scale check, on a small known history.
#include "common/ReferenceDateSnapshot.h"
#include "tests/evaluation/history/HistoryFixture.h"

namespace {

using namespace history;
using namespace historytest;

class HistoryStoreTest : public HistoryFixture {
protected:
    // The grade run in the element mode, on element "1" of sheet 1.
    static Conditions elementRun()
    {
        Conditions c = gradeRun();
        c.mode = ScoreMode::Element;
        c.sheetCode = QStringLiteral("1");
        c.elementCode = QStringLiteral("1");
        c.elementName = QStringLiteral("仕事の質");
        return c;
    }

    // The run of one employee picked from the list: 000005, of grade 3.
    static Conditions pickedRun(Conditions c)
    {
        c.scope = Scope::OneEmployee;
        c.listedEmployees = 3;
        c.employeeCode = QStringLiteral("000005");
        c.employeeName = QStringLiteral("大野 五郎");
        return c;
    }
};

// Cells of one row, 社員Code to 平均点.
QStringList row(const char* code, const char* name, const char* first, const char* years,
                std::initializer_list<const char*> dates, const char* last)
{
    QStringList cells{QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(first),
                      QString::fromUtf8(years)};
    for (const char* cell : dates)
        cells << QString::fromUtf8(cell);
    cells << QString::fromUtf8(last);
    return cells;
}

TEST_F(HistoryStoreTest, TheTimeSeriesReadsEachDateOfItsKindAndGoesOnPastBadRows)
{
    fillTimeSeries(conn(), prepared(gradeRun()));
    const auto got = rows();
    ASSERT_EQ(got.size(), 4u); // 000003 is in grade 2
    // Slots 0 D1, 1 D2, 2 empty, 3 D3 (combined), 4 empty, 5 D4; score and word each.
    EXPECT_EQ(got.at("000001"), row("000001", "青木 一郎", "2020-04-01", "5",
                                    {"80.00", "B", "75.00", "", "", "", "70.00", "C", "", "", "90.00", "A"}, "80.00"));
    // Dates before the first date in the grade stay empty; a row without a
    // score and a date with two rows read "評価なし".
    EXPECT_EQ(got.at("000002"), row("000002", "井上 二郎", "2024-01-01", "1",
                                    {"", "", "", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "0"));
    // A score that is not a number reads "評価なし"; the run goes on.
    EXPECT_EQ(got.at("000004"),
              row("000004", "江藤 四郎", "2010-04-01", "15",
                  {"評価なし", "", "評価なし", "", "", "", "評価なし", "", "", "", "85.00", "B"}, "85.00"));
    // The first stay in the grade counts; thousands are separated.
    EXPECT_EQ(got.at("000005"),
              row("000005", "大野 五郎", "2015-04-01", "10",
                  {"1,234.50", "S", "評価なし", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "1,234.50"));
}

// The chosen sheet names the element; its results are read on whichever
// sheet the employee was rated on at the date, where an element of the same
// code carries the same name.
TEST_F(HistoryStoreTest, TheElementIsReadOnTheSheetOfEachDateWhereItIsTheSameElement)
{
    const Conditions c = elementRun();
    fillTimeSeries(conn(), prepared(c));
    auto got = rows();
    // D4 holds element "1" of sheet 3 for 000001, another element under the
    // same code. A combined date has no element scores. A score of 0 counts.
    EXPECT_EQ(got.at("000001"), row("000001", "青木 一郎", "2020-04-01", "5",
                                    {"4.00", "", "0.00", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "2.00"));
    EXPECT_EQ(got.at("000002"), row("000002", "井上 二郎", "2024-01-01", "1",
                                    {"", "", "", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "0"));

    // Sheet 3's element "1" named as sheet 1's: the same element, rated on sheet 3 at D4.
    conn().execute("UPDATE H評価要素 SET 評価要素名 = '仕事の質' WHERE 評価シート = '3' AND Code = '1'");
    fillTimeSeries(conn(), prepared(c));
    got = rows();
    EXPECT_EQ(got.at("000001"), row("000001", "青木 一郎", "2020-04-01", "5",
                                    {"4.00", "", "0.00", "", "", "", "評価なし", "", "", "", "5.00", ""}, "3.00"));
}

TEST_F(HistoryStoreTest, TheScaleCheckMarksAChangeOfRatingScale)
{
    fillScaleCheck(conn(), prepared(gradeRun()));
    auto got = rows();
    EXPECT_EQ(got.at("000001"),
              row("000001", "青木 一郎", "2020-04-01", "5",
                  {"A～E（5段階）", "", "A～E（5段階）", "", "", "", "A～E（5段階）", "", "", "", "S～D（5段階）", ""},
                  "×"));
    // A row without a sheet, or two rows at a date, read "評価なし" and take no part.
    EXPECT_EQ(got.at("000004"),
              row("000004", "江藤 四郎", "2010-04-01", "15",
                  {"A～E（5段階）", "", "評価なし", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "○"));
    EXPECT_EQ(got.at("000002").last(), "○");

    // A scale named by the empty text shows it and changes no verdict.
    conn().execute(
        "UPDATE H評語タイプ2 SET 評語タイプ = '' WHERE Code = (SELECT 合計の評価段階 FROM H評価シート名 WHERE Code = '3')");
    fillScaleCheck(conn(), prepared(gradeRun()));
    got = rows();
    EXPECT_EQ(got.at("000001"),
              row("000001", "青木 一郎", "2020-04-01", "5",
                  {"A～E（5段階）", "", "A～E（5段階）", "", "", "", "A～E（5段階）", "", "", "", "", ""}, "○"));

    // In the element mode the scale is the element scale of the sheet the
    // element was rated on at each date: the element decided on sheet 3 at D4
    // is another element (as in the list) until it carries sheet 1's name,
    // and then its other scale is a change. A scale whose type is missing
    // reads "評価なし".
    conn().execute("UPDATE H評価シート名 SET 評価要素別の評価段階 = '5' WHERE Code = '3'");
    const Conditions c = elementRun();
    fillScaleCheck(conn(), prepared(c));
    got = rows();
    EXPECT_EQ(got.at("000001"),
              row("000001", "青木 一郎", "2020-04-01", "5",
                  {"A～E（5段階）", "", "A～E（5段階）", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "○"));
    const QVariant otherName = conn().scalar("SELECT 評価要素名 FROM H評価要素 WHERE 評価シート = '3' AND Code = '1'");
    conn().execute("UPDATE H評価要素 SET 評価要素名 = '仕事の質' WHERE 評価シート = '3' AND Code = '1'");
    fillScaleCheck(conn(), prepared(c));
    EXPECT_EQ(rows().at("000001"),
              row("000001", "青木 一郎", "2020-04-01", "5",
                  {"A～E（5段階）", "", "A～E（5段階）", "", "", "", "評価なし", "", "", "", "S～D（5段階）", ""},
                  "×"));
    conn().execute("UPDATE H評価要素 SET 評価要素名 = ? WHERE 評価シート = '3' AND Code = '1'", {otherName});
    conn().execute("DELETE FROM H評語タイプ WHERE Code = '5'");
    conn().execute("UPDATE H評語タイプ SET 評語タイプ = NULL WHERE Code = '9'");
    fillScaleCheck(conn(), prepared(c));
    got = rows();
    EXPECT_EQ(got.at("000001"),
              row("000001", "青木 一郎", "2020-04-01", "5",
                  {"評価なし", "", "評価なし", "", "", "", "評価なし", "", "", "", "評価なし", ""}, "○"));
}

TEST_F(HistoryStoreTest, InTheElementModeTheCheckJudgesTheDatesTheListShows)
{
    // Beside the fixture's rows: an element row without a score, and one of
    // another element, of sheet 1.
    element("000004", kD1, "1", QVariant(), "1");
    element("000004", kD4, "1", 3, "1");
    element("000005", kD1, "2", 4, "1");
    conn().execute("UPDATE H評価シート名 SET 評価要素別の評価段階 = '5' WHERE Code = '3'");
    const Conditions c = elementRun();
    fillTimeSeries(conn(), prepared(c));
    const auto list = rows();
    fillScaleCheck(conn(), prepared(c));
    const auto check = rows();
    ASSERT_EQ(list.size(), check.size());
    const QString noResult = QStringLiteral("評価なし");
    for (const auto& [code, cells] : list) {
        for (int slot = 0; slot < kSlots; ++slot) {
            const QString listed = cells.at(4 + 2 * slot);
            const QString checked = check.at(code).at(4 + 2 * slot);
            EXPECT_EQ(listed == noResult, checked == noResult) << code.toStdString() << " slot " << slot;
            EXPECT_EQ(listed.isEmpty(), checked.isEmpty()) << code.toStdString() << " slot " << slot;
        }
    }
    EXPECT_EQ(check.at("000001").last(), "○");
    EXPECT_EQ(check.at("000004"),
              row("000004", "江藤 四郎", "2010-04-01", "15",
                  {"評価なし", "", "評価なし", "", "", "", "評価なし", "", "", "", "A～E（5段階）", ""}, "○"));
}

TEST_F(HistoryStoreTest, APositionRunTakesTheFirstDateInThePosition)
{
    Conditions c = gradeRun();
    c.selection = Selection::Position;
    c.positionCode = QStringLiteral("02");
    c.positionName = QStringLiteral("主任");
    fillTimeSeries(conn(), prepared(c));
    const auto got = rows();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got.at("000002").mid(2, 2), QStringList({"2019-04-01", "6"}));
    // Computed once for the run, the first dates cover every employee of the position.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM HHyou13Sub").toInt(), 1);
}

// A first date in the grade that another program stored with its time counts
// by its day; a bare year counts for no date, and the next stay's date is
// the first.
TEST_F(HistoryStoreTest, AFirstDateStoredWithItsTimeCountsByItsDay)
{
    const std::pair<const char*, QStringList> cases[] = {{"2015-04-01 09:00:00", {"2015-04-01", "10"}},
                                                         {"2015", {"2022-04-01", "3"}}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        conn().execute("PRAGMA ignore_check_constraints = ON");
        conn().execute("UPDATE 異動テーブル SET 異動日 = ? WHERE 社員Code = '000005' AND 異動日 < '2016'",
                       {QString::fromUtf8(stored)});
        conn().execute("PRAGMA ignore_check_constraints = OFF");
        ASSERT_NO_THROW(fillTimeSeries(conn(), prepared(gradeRun())));
        EXPECT_EQ(rows().at("000005").mid(2, 2), expected);
    }
}

// A picked employee who no longer stands in the grade or position at the
// current date is refused with what is wrong and how to rebuild the list.
TEST_F(HistoryStoreTest, OneEmployeeIsTakenOnlyWhileHeStillFits)
{
    Conditions c = pickedRun(gradeRun());
    fillTimeSeries(conn(), prepared(c));
    ASSERT_EQ(rows().size(), 1u);
    // At 2020-04-01 000005 stood in grade 4: the picked employee no longer fits.
    c.currentDate = QDate(2020, 4, 1);
    Conditions byPosition = c;
    byPosition.selection = Selection::Position;
    byPosition.positionCode = QStringLiteral("02");
    byPosition.positionName = QStringLiteral("主任");
    const struct {
        Conditions conditions;
        const char* text;
        Focus focus;
    } cases[] = {
        {c,
         "選択した社員（大野 五郎）は、基準日【現在】の等級「3」に当てはまりません。\n"
         "等級を入力し直してEnterキーを押し、社員の一覧を作り直してください。",
         Focus::Grade},
        {byPosition,
         "選択した社員（大野 五郎）は、基準日【現在】の役職「主任」に当てはまりません。\n"
         "役職を選び直し、社員の一覧を作り直してください。",
         Focus::Position},
    };
    for (const auto& k : cases) {
        auto refused = prepareRun(conn(), k.conditions);
        ASSERT_TRUE(std::holds_alternative<RunRefusal>(refused));
        EXPECT_EQ(std::get<RunRefusal>(refused).refusal.text, QString::fromUtf8(k.text));
        EXPECT_EQ(std::get<RunRefusal>(refused).refusal.icon, ui::Icon::Information);
        EXPECT_EQ(std::get<RunRefusal>(refused).focus, k.focus);
    }
}

TEST_F(HistoryStoreTest, EachRunStartsFromItsOwnSlots)
{
    fillTimeSeries(conn(), prepared(gradeRun()));
    Conditions c = gradeRun();
    c.dates = {QDate(), kD4, QDate(), QDate(), QDate(), QDate()};
    const history::Run run = prepared(c);
    EXPECT_FALSE(run.kinds[0].has_value());
    EXPECT_FALSE(run.kinds[3].has_value());
    fillTimeSeries(conn(), run);
    EXPECT_EQ(rows().at("000001"), row("000001", "青木 一郎", "2020-04-01", "5",
                                       {"", "", "90.00", "A", "", "", "", "", "", "", "", ""}, "90.00"));
}

TEST_F(HistoryStoreTest, ADateOfUnknownKindOrNotRegisteredIsRefused)
{
    struct Case {
        const char* kind; // nullptr: not registered
        const char* text;
    } cases[] = {
        {"3",
         "基準日 2024/10/1 のデータ区分「3」は扱えません。\n区分が 1（評価入力・調整）か 2（結合）の基準日を指定してください。"},
        {nullptr, "基準日 2024/10/1 は登録されていません。"},
    };
    for (const Case& k : cases) {
        conn().execute("DELETE FROM Hデータ取込年月日集計 WHERE 基準日 = ?", {kD4});
        if (k.kind)
            registerDate(kD4, k.kind);
        auto run = prepareRun(conn(), gradeRun());
        ASSERT_TRUE(std::holds_alternative<RunRefusal>(run)) << k.text;
        EXPECT_EQ(std::get<RunRefusal>(run).refusal.text, QString::fromUtf8(k.text));
        EXPECT_EQ(std::get<RunRefusal>(run).refusal.title, "基準日の確認");
    }
}

TEST_F(HistoryStoreTest, TheRunChecksComeInTheirOrder)
{
    struct Case {
        std::function<void(Conditions&)> change;
        const char* text;
        const char* title;
        Focus focus;
    } cases[] = {
        {[](Conditions& c) { c = Conditions(); }, "基準日【現在】を入力してください。", "未入力", Focus::None},
        {[](Conditions& c) {
             c.dates = {};
             c.grade.clear();
         },
         "１つ以上の基準日を指定してください。", "未指定", Focus::None},
        {[](Conditions& c) {
             c.grade.clear();
             c.mode = ScoreMode::Element;
         },
         "等級を入力してください。", "等級入力の確認", Focus::Grade},
        {[](Conditions& c) { c.grade = "0"; }, "1～20を入力してください。", "入力エラー", Focus::Grade},
        {[](Conditions& c) { c.grade = "21"; }, "1～20を入力してください。", "入力エラー", Focus::Grade},
        {[](Conditions& c) { c.scope = Scope::OneEmployee; }, "該当者はいません。", "確認", Focus::Grade},
        {[](Conditions& c) { c.selection = Selection::Position; }, "役職を指定してください。", "役職指定の確認",
         Focus::Position},
        {[](Conditions& c) {
             c.selection = Selection::Position;
             c.positionCode = "01";
             c.scope = Scope::OneEmployee;
         },
         "該当者はいません。", "確認", Focus::Position},
        {[](Conditions& c) { c.mode = ScoreMode::Element; }, "評価シートを指定してください。", "評価シート指定の確認",
         Focus::None},
        {[](Conditions& c) {
             c.mode = ScoreMode::Element;
             c.sheetCode = "1";
         },
         "評価要素を指定してください。", "評価要素指定の確認", Focus::None},
    };
    for (const Case& k : cases) {
        Conditions c = gradeRun();
        k.change(c);
        const auto refused = checkConditions(c);
        ASSERT_TRUE(refused) << k.text;
        EXPECT_EQ(refused->refusal.text, QString::fromUtf8(k.text));
        EXPECT_EQ(refused->refusal.title, QString::fromUtf8(k.title));
        EXPECT_EQ(refused->focus, k.focus) << k.text;
    }
    Conditions passing = gradeRun();
    passing.grade = "05";
    EXPECT_FALSE(checkConditions(passing));
}

TEST_F(HistoryStoreTest, TheFieldChecksNameWhatIsWrong)
{
    EXPECT_EQ(checkCurrentDate("")->text, "未入力は許されません。･･･基準日【現在】");
    EXPECT_EQ(checkCurrentDate("abc")->text, "日付の入力が正しくありません。･･･基準日【現在】");
    EXPECT_FALSE(checkCurrentDate("2000/4/1"));

    std::array<QDate, kSlots> dates{kD1, QDate(), QDate(), QDate(), QDate(), kD1};
    EXPECT_EQ(checkDuplicate(dates, 5)->text, "基準日が重複しています。");
    EXPECT_FALSE(checkDuplicate(dates, 1));
    dates[5] = kD2;
    EXPECT_FALSE(checkDuplicate(dates, 0));

    EXPECT_FALSE(checkUnconfirmed(conn(), kD1));
    const auto open = checkUnconfirmed(conn(), kD2);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text,
              "2023/10/1 のデータの中に評価未確定者が 1 人います。\n先に2023/10/1 の確定処理を行ってください。");
    EXPECT_EQ(open->title, "未確定データあり");
}

// A new current date keeps the chosen dates up to it, the bound inclusive,
// and names those after it, in the order of their choices.
TEST_F(HistoryStoreTest, ANewCurrentDateTakesOutTheChosenDatesAfterIt)
{
    const std::array<QDate, kSlots> chosen{kD1, kD4, QDate(), kD3, kD2, QDate()};
    const KeptDates earlier = keepDatesUpTo(chosen, kD3);
    EXPECT_EQ(earlier.dates, (std::array<QDate, kSlots>{kD1, QDate(), QDate(), kD3, kD2, QDate()}));
    ASSERT_TRUE(earlier.note);
    EXPECT_EQ(earlier.note->text, "基準日【現在】より後の基準日を「表示する基準日」から外しました。\n2024/10/1");
    EXPECT_EQ(earlier.note->icon, ui::Icon::Information);
    const KeptDates earliest = keepDatesUpTo(chosen, QDate(2023, 9, 30));
    ASSERT_TRUE(earliest.note);
    EXPECT_TRUE(earliest.note->text.endsWith("。\n2024/10/1、2024/4/1、2023/10/1"));

    const KeptDates later = keepDatesUpTo(chosen, kD4);
    EXPECT_EQ(later.dates, chosen);
    EXPECT_FALSE(later.note);
}

TEST_F(HistoryStoreTest, TheListsAndTheSnapshotStandAtTheCurrentDate)
{
    EXPECT_EQ(referenceDates(conn(), kD2).recordCount(), 2); // the bound is inclusive
    // 000004 has no birth date: the listing goes on, his age stays empty.
    db::Recordset listed = employees(conn(), kCurrent, Selection::Grade, QStringLiteral("3"));
    QStringList codes;
    for (int r = 0; r < listed.recordCount(); ++r)
        codes << listed.value(r, 0).toString();
    EXPECT_EQ(codes, QStringList({"000001", "000002", "000004", "000005"}));
    EXPECT_TRUE(conn().scalar("SELECT 年齢 FROM IdoChuusyutsuNen WHERE 社員Code = '000004'").isNull());
    EXPECT_EQ(conn().scalar("SELECT 年齢 FROM IdoChuusyutsuNen WHERE 社員Code = '000001'").toInt(), 44);
    EXPECT_EQ(conn().scalar("SELECT MIN(年齢算出年月日) || MAX(勤続年数算出年月日) FROM IdoChuusyutsuNen").toString(),
              "2025-04-012025-04-01");
    // Grade text is bound, not pasted into the statement.
    EXPECT_EQ(employees(conn(), kCurrent, Selection::Grade, QStringLiteral("3' OR '1' = '1")).recordCount(), 0);
}

// A grade typed with a leading zero, which its check takes as the number, is
// the grade the transfers hold without one: the list, the run of every
// employee and the run of one picked employee find the employees of grade 3.
TEST_F(HistoryStoreTest, AGradeTypedWithALeadingZeroIsThatGrade)
{
    const auto codes = [](db::Recordset listed) {
        QStringList listedCodes;
        for (int r = 0; r < listed.recordCount(); ++r)
            listedCodes << listed.value(r, 0).toString();
        return listedCodes;
    };
    EXPECT_EQ(codes(employees(conn(), kCurrent, Selection::Grade, QStringLiteral("03"))),
              codes(employees(conn(), kCurrent, Selection::Grade, QStringLiteral("3"))));

    fillTimeSeries(conn(), prepared(gradeRun()));
    const auto asTyped = rows();
    Conditions c = gradeRun();
    c.grade = QStringLiteral("03");
    fillTimeSeries(conn(), prepared(c));
    EXPECT_EQ(rows(), asTyped);

    fillTimeSeries(conn(), prepared(pickedRun(c)));
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows().at("000005"), asTyped.at("000005"));
}

TEST_F(HistoryStoreTest, AFailedSnapshotRebuildKeepsTheLastSnapshot)
{
    rebuildSnapshot(conn(), kCurrent);
    const int postings = conn().scalar("SELECT COUNT(*) FROM IdoChuusyutsuMax2").toInt();
    ASSERT_GT(postings, 0);
    // The postings are written last: a failure there must undo the steps before.
    conn().execute("CREATE TEMP TRIGGER refuse_postings BEFORE INSERT ON IdoChuusyutsuMax2"
                   " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(rebuildSnapshot(conn(), QDate(2020, 4, 1)));
    conn().execute("DROP TRIGGER refuse_postings");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM IdoChuusyutsuMax2").toInt(), postings);
    EXPECT_EQ(conn().scalar("SELECT MIN(年齢算出年月日) || MAX(年齢算出年月日) FROM IdoChuusyutsuNen").toString(),
              "2025-04-012025-04-01");
    EXPECT_GT(conn().scalar("SELECT COUNT(*) FROM IdoChuusyutsuMax WHERE MAXIdoubi > '2020-04-01'").toInt(), 0);
}

TEST_F(HistoryStoreTest, TheConditionLineRepeatsTheChoices)
{
    Conditions c = gradeRun();
    c.currentDate = QDate(2018, 4, 1);
    c.grade = "5";
    EXPECT_EQ(conditionLine(c, "yyyy/MM/dd"), "基準日【現在】：2018/04/01／点数表示：得点計／等級：5");
    c.mode = ScoreMode::Element;
    c.elementName = "協調性";
    c.selection = Selection::Position;
    c.positionName = "課長";
    c.scope = Scope::OneEmployee;
    c.employeeName = "青木 一郎";
    EXPECT_EQ(conditionLine(c, "yyyy\"年\"m\"月\"d\"日\""),
              "基準日【現在】：2018年4月1日／点数表示：評価要素別（協調性）／役職：課長／青木 一郎");
}

TEST_F(HistoryStoreTest, MoreEmployeesThanASixteenBitCountAreAllListed)
{
    const int many = 33000;
    conn().execute("WITH RECURSIVE n(i) AS (SELECT 100000 UNION ALL SELECT i + 1 FROM n WHERE i < 100000 + ?)"
                   " INSERT INTO 履歴書テーブル (社員Code, 氏名, 生年月日, 入社日, 退職フラグ)"
                   " SELECT printf('%06d', i), '社員', '1990-01-01', '2015-04-01', 0 FROM n",
                   {many - 1});
    conn().execute("INSERT INTO 異動テーブル (社員Code, 異動日, 役職, 等級)"
                   " SELECT 社員Code, '2015-04-01', '01', '7' FROM 履歴書テーブル WHERE 社員Code >= '100000'");
    Conditions c = gradeRun();
    c.grade = "7";
    fillTimeSeries(conn(), prepared(c));
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM HHyou13").toInt(), many);
}

} // namespace

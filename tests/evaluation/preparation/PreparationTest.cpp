// The evaluation preparation: each table carried from the right earlier
// date, a second run adds nothing, a failing run leaves nothing, the
// combining mode copies from its one source date, and a date another clerk
// deleted is refused.
#include "evaluation/preparation/CarryForward.h"
#include "evaluation/preparation/PreparationStore.h"
#include "evaluation/preparation/frmHDatasakusei.h"
#include "evaluation/workflow/ReferenceDateStore.h"
#include "platform/ui/MessageBox.h"
#include "tests/common/OtherClerk.h"
#include "tests/evaluation/EvaluationFixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using evaltest::kFirstDate;
using evaltest::kSecondDate;
using evaltest::kTypeKey;
using preparation::Outcome;
using preparation::PreparationStore;
using preparation::StepTold;

const QDate kNewDate(2026, 4, 1);

const QStringList kSetUpTables = {"H評価シート対応社員",
                                  "H評価入力計得点",
                                  "H評価入力要素グループ得点",
                                  "H評価入力",
                                  "H評価シート対応グループ",
                                  "H評価入力可・付加テーブル",
                                  "H評価者ウエイトグループ",
                                  "H評価制度グループＹＮ",
                                  "H調整区分",
                                  "H調整グループ名"};

class PreparationTest : public evaltest::EvaluationFixture {
protected:
    void SetUp() override
    {
        EvaluationFixture::SetUp();
        takeNewDate(conn(), kNewDate);
        context::current().evaluation.referenceDate = kNewDate;
    }

    // The reference-date form's store of the current type on the road, on
    // the connection given.
    static workflow::ReferenceDateStore dateStore(db::CompanyConnection& connection,
                                                  context::Road road = context::Road::InputAdjust)
    {
        const context::EvaluationContext& evaluation = context::current().evaluation;
        return workflow::ReferenceDateStore(connection, road, evaluation.typeCode, evaluation.typeName);
    }

    // Registers the date and builds its snapshot, as the reference-date form
    // takes a new date: the preparation prepares only a registered date.
    static void takeNewDate(db::CompanyConnection& connection, const QDate& date,
                            context::Road road = context::Road::InputAdjust)
    {
        const QString text = db::dates::iso(date);
        ASSERT_TRUE(dateStore(connection, road).takeNewDate(text, text, text));
    }

    PreparationStore store(const QString& key = kTypeKey) { return PreparationStore(conn(), kNewDate, key); }

    QMap<QString, int> rowsAtNewDate()
    {
        QMap<QString, int> rows;
        for (const QString& table : kSetUpTables)
            rows[table] = countAt(table, kNewDate);
        return rows;
    }

    static QString iso(const QDate& date) { return db::dates::iso(date); }

    // An employee of the new snapshot with an assignment at the second date.
    static QString someEvaluatee()
    {
        return conn()
            .scalar("SELECT a.社員Code FROM H評価シート対応社員 a JOIN IdoChuusyutsuMax2 s ON s.社員Code = a.社員Code"
                    " WHERE a.基準日 = ? ORDER BY a.社員Code LIMIT 1",
                    {iso(kSecondDate)})
            .toString();
    }
};

TEST_F(PreparationTest, EachTableComesFromItsOwnLatestEarlierDate)
{
    const QString moved = someEvaluatee();
    // This employee's assignment at the second date is gone: his first-date
    // assignment (changed to sheet 3) is the latest; his scores still come
    // from the second date.
    conn().execute("DELETE FROM H評価シート対応社員 WHERE 社員Code = ? AND 基準日 = ?", {moved, iso(kSecondDate)});
    conn().execute("UPDATE H評価シート対応社員 SET 評価シート名 = '3', 調整区分 = '', 調整グループ = '7'"
                   " WHERE 社員Code = ? AND 基準日 = ?",
                   {moved, iso(kFirstDate)});
    // Sheet 1's order switches only at the first date, with another setting.
    conn().execute("DELETE FROM H評価入力可・付加テーブル WHERE 評価シート = '1' AND 基準日 = ?", {iso(kSecondDate)});
    conn().execute("UPDATE H評価入力可・付加テーブル SET 多面評価７ = 1 WHERE 評価シート = '1'");
    // A row after the new date is never a source.
    conn().execute("INSERT INTO H評価制度グループＹＮ (自己評価ＹＮ, 基準日) VALUES (0, '2027-04-01')");
    const int employees = count("(SELECT DISTINCT a.社員Code FROM H評価シート対応社員 a JOIN IdoChuusyutsuMax2 s"
                                " ON s.社員Code = a.社員Code WHERE a.評価種別 = '10')");
    ASSERT_GT(employees, 1);

    EXPECT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);

    EXPECT_EQ(countAt("H評価シート対応社員", kNewDate), employees);
    db::Recordset assignment =
        conn().query("SELECT 評価シート名, 評価種別, 調整区分, 調整グループ FROM H評価シート対応社員"
                     " WHERE 社員Code = ? AND 基準日 = ?",
                     {moved, iso(kNewDate)});
    ASSERT_EQ(assignment.recordCount(), 1);
    EXPECT_EQ(assignment.value(0, 0).toString(), "3");
    EXPECT_EQ(assignment.value(0, 1).toString(), kTypeKey);
    EXPECT_EQ(assignment.value(0, 2).toString(), "") << "an empty category clears the group too";
    EXPECT_EQ(assignment.value(0, 3).toString(), "");

    // The evaluator rows of the second date, the employee his own self-evaluator.
    EXPECT_EQ(count("H評価入力", "社員Code = ? AND 基準日 = ?", {moved, iso(kNewDate)}),
              count("H評価入力", "社員Code = ? AND 基準日 = ?", {moved, iso(kSecondDate)}));
    EXPECT_EQ(count("H評価入力計得点", "社員Code = ?1 AND 基準日 = ?2 AND 評価順位 = '01' AND 評価者Code = ?1",
                    {moved, iso(kNewDate)}),
              1);
    // Each employee's group scores of his latest earlier date.
    EXPECT_EQ(count("H評価入力要素グループ得点", "基準日 = ?", {iso(kNewDate)}),
              count("H評価入力要素グループ得点 a",
                    "社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2) AND 基準日 = (SELECT MAX(b.基準日)"
                    " FROM H評価入力要素グループ得点 b WHERE b.社員Code = a.社員Code AND b.基準日 < ?)",
                    {iso(kNewDate)}));

    // Per sheet and table: sheet 1's switches from the first date, the rest
    // from the second.
    EXPECT_EQ(count("H評価入力可・付加テーブル", "評価シート = '1' AND 基準日 = ? AND 多面評価７ = 1", {iso(kNewDate)}),
              1);
    EXPECT_EQ(count("H評価入力可・付加テーブル", "基準日 = ?", {iso(kNewDate)}), 3);
    EXPECT_EQ(countAt("H評価シート対応グループ", kNewDate), countAt("H評価シート対応グループ", kSecondDate));
    EXPECT_EQ(countAt("H評価者ウエイトグループ", kNewDate), countAt("H評価者ウエイトグループ", kSecondDate));
    EXPECT_EQ(count("hojoX"), 3);
    EXPECT_EQ(count("H評価制度グループＹＮ", "基準日 = ? AND 自己評価ＹＮ = 1", {iso(kNewDate)}), 1);
    EXPECT_EQ(count("H調整区分", "基準日 = ? AND 評価種別 = ?", {iso(kNewDate), kTypeKey}), 3);
    EXPECT_EQ(count("H調整グループ名", "基準日 = ? AND 評価種別 = ?", {iso(kNewDate), kTypeKey}), 9);
    EXPECT_TRUE(store().isPrepared());
}

TEST_F(PreparationTest, ARepeatedEvaluatorRowIsCarriedOnceFromItsFirstRow)
{
    const QString who = someEvaluatee();
    const QString second = iso(kSecondDate);
    db::Recordset first =
        conn().query("SELECT 評価順位, 評価要素, 評価シート名 FROM H評価入力 WHERE 社員Code = ? AND 基準日 = ?"
                     " AND 評価順位 <> '01' ORDER BY ID LIMIT 1",
                     {who, second});
    ASSERT_EQ(first.recordCount(), 1);
    const QString order = first.value(0, 0).toString();
    const QString element = first.value(0, 1).toString();
    const auto addRow = [&](const QVariant& evaluator, const QVariant& elem, int weight) {
        conn().execute(
            "INSERT INTO H評価入力 (社員Code, 評価者Code, 評価順位, 評価要素, ウエイト, 評価シート名, 基準日, 評価種別)"
            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {who, evaluator, order, elem, weight, first.value(0, 2), second, kTypeKey});
    };
    // An order without an evaluator, written once as '' and once as NULL, and
    // an element missing twice: each is one identity, taken from its first row.
    const QString element2 = element + QStringLiteral("x");
    addRow(QString(), element2, 31);
    addRow(QVariant(), element2, 32);
    addRow(QString(), QVariant(), 41);
    addRow(QString(), QVariant(), 42);
    const int before = count("H評価入力", "社員Code = ? AND 基準日 = ?", {who, second});

    ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);

    EXPECT_EQ(count("H評価入力", "社員Code = ? AND 基準日 = ?", {who, iso(kNewDate)}), before - 2);
    const auto weightOf = [&](const QString& elementTest, const db::Params& params) {
        db::Recordset rows = conn().query("SELECT ウエイト, 評価者Code FROM H評価入力 WHERE 社員Code = ? AND 基準日 = ?"
                                          " AND 評価順位 = ? AND " +
                                              elementTest,
                                          params);
        EXPECT_EQ(rows.recordCount(), 1);
        EXPECT_TRUE(rows.value(0, 1).isNull()) << "no evaluator stays without one";
        return rows.value(0, 0).toInt();
    };
    EXPECT_EQ(weightOf("評価要素 = ?", {who, iso(kNewDate), order, element2}), 31);
    EXPECT_EQ(weightOf("評価要素 IS NULL", {who, iso(kNewDate), order}), 41);
}

// A new date's element groups start unscored (0, which check list 03 reads
// as not entered), though the rows come from a date that was scored; the
// evaluators' weights come along.
TEST_F(PreparationTest, ANewDateStartsWithoutGroupScoresButWithTheWeights)
{
    ASSERT_GT(count("H評価入力要素グループ得点", "基準日 = ? AND 得点 <> 0", {iso(kSecondDate)}), 0);
    ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
    EXPECT_GT(countAt("H評価入力要素グループ得点", kNewDate), 0);
    EXPECT_EQ(count("H評価入力要素グループ得点", "基準日 = ? AND 得点 IS NOT 0", {iso(kNewDate)}), 0);
    EXPECT_GT(count("H評価入力", "基準日 = ? AND ウエイト <> 0", {iso(kNewDate)}), 0);
    EXPECT_GT(count("H評価入力計得点", "基準日 = ? AND ウエイト <> 0", {iso(kNewDate)}), 0);
}

TEST_F(PreparationTest, RunningAgainAddsNothingAndChangeRebuildsTheSame)
{
    ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
    const QMap<QString, int> first = rowsAtNewDate();
    ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
    EXPECT_EQ(rowsAtNewDate(), first);
    conn().execute("INSERT INTO H評価入力ダミー (基準日) VALUES ('2020-01-01')");
    ASSERT_EQ(store().change(context::Road::InputAdjust), Outcome::Prepared);
    EXPECT_EQ(rowsAtNewDate(), first);
    EXPECT_EQ(count("H評価入力ダミー"), 0);
}

// The change deletes, of the date, the current type's assignments and scores
// but every type's confirmed scores and combined data, and leaves the other
// dates alone.
TEST_F(PreparationTest, ChangeDeletesTheTypesAssignmentsAndEveryTypesConfirmedRowsOfTheDate)
{
    ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
    const QStringList ofTheType = {"H評価シート対応社員", "H評価入力計得点", "H評価入力要素グループ得点", "H評価入力"};
    const QStringList ofTheDate = {"H評価データ結合", "H評価入力計得点＿決定", "H評価入力要素グループ得点＿決定",
                                   "H評価入力＿決定"};
    QMap<QString, int> earlier;
    for (const QString& table : ofTheType + ofTheDate) {
        conn().execute(QStringLiteral("INSERT INTO %1 (基準日, 評価種別) VALUES (?, '20')").arg(table),
                       {iso(kNewDate)});
        earlier[table] = countAt(table, kSecondDate);
    }
    ASSERT_EQ(store().change(context::Road::InputAdjust), Outcome::Prepared);
    for (const QString& table : ofTheType)
        EXPECT_EQ(count(table, "基準日 = ? AND 評価種別 = '20'", {iso(kNewDate)}), 1) << table.toStdString();
    for (const QString& table : ofTheDate)
        EXPECT_EQ(countAt(table, kNewDate), 0) << table.toStdString();
    for (const QString& table : ofTheType + ofTheDate)
        EXPECT_EQ(countAt(table, kSecondDate), earlier[table]) << table.toStdString();
}

// Each step is told as it begins, with the steps done and in all, so that
// the progress window of a long run names the step under way.
TEST_F(PreparationTest, EachStepIsToldAsItBegins)
{
    const auto line = [](const QString& step, int done, int count, int partDone, int partCount) {
        return QStringLiteral("%1 %2/%3 %4/%5").arg(step).arg(done).arg(count).arg(partDone).arg(partCount);
    };
    QStringList told;
    const auto progress = [&](const StepTold& t) { told << line(t.step, t.done, t.count, t.partDone, t.partCount); };
    // The evaluator rows, many seconds' work on a large company, tell each
    // score table's fill and write as parts of their step.
    struct Told {
        const char* step;
        int done;
        int partDone;
        int partCount;
    };
    const Told carried[] = {
        {"評価シートの対応社員", 0, 0, 1},
        {"評価者", 1, 0, 1},
        {"評価者（計得点の読み込み）", 1, 0, 6},
        {"評価者（計得点の書き込み）", 1, 1, 6},
        {"評価者（評価要素グループの得点の読み込み）", 1, 2, 6},
        {"評価者（評価要素グループの得点の書き込み）", 1, 3, 6},
        {"評価者（評価要素の得点の読み込み）", 1, 4, 6},
        {"評価者（評価要素の得点の書き込み）", 1, 5, 6},
        {"評価シートごとの設定", 2, 0, 1},
        {"システムの設定", 3, 0, 1},
        {"調整区分と調整グループ", 4, 0, 1},
    };
    // The carried steps, after `before` steps in all.
    const auto carriedLines = [&](int before) {
        QStringList lines;
        for (const Told& t : carried)
            lines << line(QString::fromUtf8(t.step), before + t.done, before + 5, t.partDone, t.partCount);
        return lines;
    };
    ASSERT_EQ(store().create(context::Road::InputAdjust, progress), Outcome::Prepared);
    EXPECT_EQ(told, carriedLines(0));
    // The change's deletion of the date's data comes first, as a step of its
    // own told table by table.
    told.clear();
    ASSERT_EQ(store().change(context::Road::InputAdjust, progress), Outcome::Prepared);
    QStringList expected;
    for (int table = 0; table < 17; ++table)
        expected << line(QStringLiteral("基準日のデータの削除（%1 / 17）").arg(table + 1), 0, 6, table, 17);
    EXPECT_EQ(told, expected + carriedLines(1));
}

TEST_F(PreparationTest, AFailingStepUndoesTheWholeRun)
{
    ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
    const QMap<QString, int> prepared = rowsAtNewDate();
    conn().execute("DROP TABLE hojoX");
    // The change deletes, then carries steps 1 and 2 and fails in step 3.
    EXPECT_THROW(store().change(context::Road::InputAdjust), db::DbError);
    EXPECT_EQ(rowsAtNewDate(), prepared);
    conn().execute("DELETE FROM H評価シート対応社員 WHERE 基準日 = ?", {iso(kNewDate)});
    conn().execute("DELETE FROM H評価入力 WHERE 基準日 = ?", {iso(kNewDate)});
    EXPECT_THROW(store().create(context::Road::InputAdjust), db::DbError);
    EXPECT_EQ(countAt("H評価シート対応社員", kNewDate), 0);
    EXPECT_EQ(countAt("H評価入力", kNewDate), 0);
    EXPECT_FALSE(conn().inTransaction());
}

TEST_F(PreparationTest, CategoriesWithoutGroupsStillCommit)
{
    conn().execute("DELETE FROM H調整グループ名");
    EXPECT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
    EXPECT_EQ(countAt("H調整区分", kNewDate), 3);
    EXPECT_EQ(countAt("H調整グループ名", kNewDate), 0);
    EXPECT_GT(countAt("H評価シート対応社員", kNewDate), 0);
}

TEST_F(PreparationTest, AnotherTypeTakesTheCategoriesOfTheLatestDate)
{
    // Type "20" has no set-up of its own: no assignment or score is carried,
    // the categories and groups of the second date are, under its key.
    EXPECT_EQ(store("20").create(context::Road::InputAdjust), Outcome::Prepared);
    EXPECT_EQ(countAt("H評価シート対応社員", kNewDate), 0);
    EXPECT_EQ(count("H調整区分", "基準日 = ? AND 評価種別 = '20'", {iso(kNewDate)}), 3);
    EXPECT_EQ(count("H調整グループ名", "基準日 = ? AND 評価種別 = '20'", {iso(kNewDate)}), 9);
    EXPECT_FALSE(store("20").isPrepared());
}

TEST_F(PreparationTest, CombiningCopiesFromTheLastInputDateUnderTheCurrentKey)
{
    // A combining date after the second date is no source; an employee
    // without rows at the source date gets nothing.
    conn().execute("INSERT INTO Hデータ取込年月日集計 (基準日, 評価種別Code, 区分) VALUES ('2026-01-01', '02', '2')");
    const QString absent = someEvaluatee();
    conn().execute("DELETE FROM H評価シート対応社員 WHERE 社員Code = ? AND 基準日 = ?", {absent, iso(kSecondDate)});

    EXPECT_EQ(store("20").create(context::Road::ResultUse), Outcome::Prepared);
    EXPECT_EQ(count("H評価シート対応社員", "基準日 = ? AND 評価種別 = '20'", {iso(kNewDate)}),
              count("H評価シート対応社員", "基準日 = ? AND 社員Code IN (SELECT 社員Code FROM IdoChuusyutsuMax2)",
                    {iso(kSecondDate)}));
    EXPECT_EQ(count("H評価シート対応社員", "社員Code = ? AND 基準日 = ?", {absent, iso(kNewDate)}), 0);
    EXPECT_EQ(count("H評価入力", "基準日 = ? AND 評価種別 <> '20'", {iso(kNewDate)}), 0);
    EXPECT_GT(countAt("H評価入力", kNewDate), 0);
    EXPECT_EQ(countAt("H評価シート対応グループ", kNewDate), countAt("H評価シート対応グループ", kSecondDate));
    EXPECT_EQ(countAt("H評価制度グループＹＮ", kNewDate), 1);
    EXPECT_EQ(count("H調整グループ名", "基準日 = ? AND 評価種別 = '20'", {iso(kNewDate)}), 9);
}

TEST_F(PreparationTest, CombiningWithoutASourceChangesNothing)
{
    const QDate early(2020, 4, 1);
    takeNewDate(conn(), early, context::Road::ResultUse);
    conn().execute("INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別) VALUES ('9', '既存', 1, ?, '10')",
                   {iso(early)});
    EXPECT_EQ(PreparationStore(conn(), early, kTypeKey).change(context::Road::ResultUse), Outcome::NoSourceDate);
    EXPECT_EQ(countAt("H調整区分", early), 1);
}

// Every table the preparation deletes from or writes to, row by row.
const QStringList kPreparedTables =
    kSetUpTables + QStringList{"H評価データ結合", "H評価入力計得点＿決定", "H評価入力要素グループ得点＿決定",
                               "H評価入力＿決定", "H評価入力計得点ダミー", "H評価入力要素グループ得点ダミー",
                               "H評価入力ダミー", "Hデータ取込年月日集計"};

class PreparationFormTest : public PreparationTest {
protected:
    static QString preparedTables()
    {
        QStringList rows;
        for (const QString& table : kPreparedTables) {
            db::Recordset all = conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (int row = 0; row < all.recordCount(); ++row) {
                QStringList values{table};
                for (int column = 0; column < all.columnNames().size(); ++column)
                    values << all.value(row, column).toString();
                rows << values.join(u'|');
            }
        }
        return rows.join(u'\n');
    }
};

TEST_F(PreparationFormTest, OffersCreationOrChangeByWhetherTheDateIsPrepared)
{
    frmHDatasakusei fresh;
    EXPECT_FALSE(fresh.prepared());
    fresh.create();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(fresh.result(), QDialog::Accepted);

    frmHDatasakusei again;
    EXPECT_TRUE(again.prepared());
    // Opened on prepared data, the focus waits on 次へ, not on the change that deletes.
    ASSERT_TRUE(again.focusWidget());
    EXPECT_EQ(again.focusWidget()->accessibleName(), QStringLiteral("次へ(F)"));
    const QMap<QString, int> rows = rowsAtNewDate();
    messages.answer({ui::Answer::No});
    again.change();
    EXPECT_LAST_MESSAGE(messages, QStringLiteral("基準日のデータがすべて削除されますがよろしいですか？"),
                        QStringLiteral("削除の確認"), ui::Icon::None);
    EXPECT_EQ(messages.last().defaultAnswer, ui::Answer::No) << "Enter keeps the data";
    EXPECT_EQ(again.result(), 0);
    EXPECT_EQ(rowsAtNewDate(), rows);

    shell::setPanelText(shell::Panel::ReferenceDatePanel, QStringLiteral("評価入力・調整基準日: 2026年4月1日"));
    again.reject();
    EXPECT_EQ(shell::panelText(shell::Panel::ReferenceDatePanel), QString());
}

TEST_F(PreparationFormTest, AFailedRunReportsAndKeepsTheFormOpen)
{
    conn().execute("DROP TABLE hojoX");
    frmHDatasakusei form;
    form.create();
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.calls().at(0).text, "処理中にエラーが発生しました。処理を取り消します。");
    EXPECT_EQ(messages.calls().at(0).title, "取消");
    EXPECT_TRUE(messages.last().text.contains("hojoX"));
    EXPECT_EQ(form.result(), 0);
    EXPECT_EQ(countAt("H評価シート対応社員", kNewDate), 0);
}

// Another clerk deletes the reference date (its data and its registry row)
// after the form opened: creating or changing its data is refused, writes
// nothing under a date no list offers any more, and the form closes as
// キャンセル does, where it reported success.
TEST_F(PreparationFormTest, ADateAnotherClerkDeletedIsRefusedAndNothingIsWritten)
{
    const struct {
        const char* what;
        bool preparedFirst;
        void (frmHDatasakusei::*run)();
    } cases[] = {
        {"create", false, &frmHDatasakusei::create},
        {"change", true, &frmHDatasakusei::change},
    };
    shelltest::OtherClerk otherClerk(QStringLiteral("評価テスト"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!workflow::isRegistered(conn(), context::Road::InputAdjust, kNewDate))
            takeNewDate(conn(), kNewDate);
        if (c.preparedFirst) {
            ASSERT_EQ(store().create(context::Road::InputAdjust), Outcome::Prepared);
        }
        frmHDatasakusei form;
        ASSERT_EQ(form.prepared(), c.preparedFirst);
        ASSERT_TRUE(dateStore(otherClerk.connection()).deleteDate(kNewDate));
        const QString before = preparedTables();

        shell::setPanelText(shell::Panel::ReferenceDatePanel, QStringLiteral("評価入力・調整基準日: 2026年4月1日"));

        messages.clear();
        if (c.preparedFirst)
            messages.answer({ui::Answer::Yes}); // the change's question
        (form.*c.run)();

        EXPECT_LAST_MESSAGE(
            messages,
            QStringLiteral(
                "基準日 2026/4/1 は他のユーザーが削除したため、評価準備データを作成しませんでした。\n基準日を選び直してください。"),
            QStringLiteral("データ作成不可"), ui::Icon::Critical);
        EXPECT_EQ(shell::panelText(shell::Panel::ReferenceDatePanel), QString()) << "closed as キャンセル";
        EXPECT_EQ(preparedTables(), before);
    }
}

// The cancellation and the error's description both stand over the form, not
// over whichever window the first box left active.
TEST_F(PreparationFormTest, BothMessagesOfAFailedRunStandOverTheForm)
{
    conn().execute("DROP TABLE hojoX");
    frmHDatasakusei form;
    form.show();
    ui::clearResponder();
    QList<QWidget*> parents;
    std::function<void()> answerBox = [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            parents << box->parentWidget();
            QTest::keyClick(box, Qt::Key_Escape);
        }
        if (parents.size() < 2)
            QTimer::singleShot(10, answerBox);
    };
    QTimer::singleShot(0, answerBox);
    form.create();
    EXPECT_EQ(parents, (QList<QWidget*>{&form, &form}));
}

} // namespace

/*
 * Runs the list, sheet, graph and preparation code against a company database, grouped into
 * operations that each need nothing but the connection. operations() hands out the table that
 * pairs a label with its function and a set of function names. Inside an operation the snapshot or
 * work tables come first, then codes are picked from the rows found, and then the lists are built
 * with them. Assertions stop an operation where a later step needs a row or a certain kind of
 * result; the contents of the lists are not compared with anything.
 */
#include "tests/plans/Operations.h"

#include "common/ReferenceDateSnapshot.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/ErrorCheckStore.h"
#include "evaluation/checklists/CheckLists.h"
#include "evaluation/graphs/EvaluateeSearchStore.h"
#include "evaluation/graphs/GraphStore.h"
#include "evaluation/history/HistoryReports.h"
#include "evaluation/history/HistoryStore.h"
#include "evaluation/history/HistoryWorkbook.h"
#include "evaluation/preparation/PreparationStore.h"
#include "evaluation/workflow/AdjustmentGroupCheckList.h"
#include "evaluation/workflow/DictionaryExport.h"
#include "evaluation/workflow/ReferenceDateStore.h"
#include "personnel/search/PersonnelListReports.h"
#include "personnel/search/PersonnelSheets.h"
#include "personnel/search/RetireeStore.h"
#include "reports/DataReportHData.h"
#include "reports/MasterListReports.h"
#include "tools/sample/Sample.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace plans {

namespace {

const QDate kDate(2025, 10, 1);
// The same day as kDate in the text form bound to SQL, so the two must be changed together.
const QString kIso = QStringLiteral("2025-10-01");
const QString kKey = QStringLiteral("10");
const QString kCompany = QStringLiteral("プラン商事");

void snapshotAt(db::CompanyConnection& conn, const QDate& date)
{
    // One day serves as all three dates of the request, so the snapshot has no differing dates to
    // reconcile.
    snapshot::build(conn, snapshot::evaluationRequest(date, date, date));
}

// A list as its run builds it: the work tables filled, the rows read back.
void build(db::CompanyConnection& conn, const reports::ListDefinition& list)
{
    reports::buildList(conn, list);
}

QString firstValue(db::CompanyConnection& conn, const QString& sql, const db::Params& params = {})
{
    // A null value turns into an empty string, so a caller that needs a real code has to check for
    // it itself.
    return conn.scalar(sql, params).toString();
}

// Builds 7 lists in 2 variants with the options off and on, 28 definitions in all. Like the other
// operations that use ASSERT, it must return void, because a failed ASSERT leaves the function
// with a plain return.
void checkLists(db::CompanyConnection& conn)
{
    snapshotAt(conn, kDate);
    checklists::ListChoice choice;
    choice.referenceDate = kDate;
    choice.typeKey = kKey;
    // Takes the category with the most rows: with counts of 5, 9 and 2 it is the one counted 9. On
    // a tie the database decides which comes first.
    choice.categoryCode = firstValue(conn, QStringLiteral("SELECT 社員区分 FROM IdoChuusyutsuMax2 GROUP BY 社員区分"
                                                          " ORDER BY COUNT(*) DESC LIMIT 1"));
    choice.sheetCode = QStringLiteral("1");
    choice.adjustmentCategoryCode = QStringLiteral("1");
    choice.ratingWordType = QStringLiteral("9");
    choice.totalRatingWordType = QStringLiteral("9");
    for (int list = 1; list <= 7; ++list) {
        for (checklists::Variant variant : {checklists::Variant::AllRows, checklists::Variant::Flagged}) {
            for (bool option : {false, true}) {
                // Both switches take the same value, so a variant is built with both off and then
                // both on, never with one of each.
                choice.multiRaters = option;
                choice.showScores = option;
                auto definition =
                    checklists::checkListDefinition(conn, checklists::CheckList(list), variant, choice, {});
                // The definition comes back as a variant, and std::get below would throw if it
                // held anything but a list.
                ASSERT_TRUE(std::holds_alternative<reports::ListDefinition>(definition));
                build(conn, std::get<reports::ListDefinition>(definition));
            }
        }
    }
}

void errorCheck(db::CompanyConnection& conn)
{
    snapshotAt(conn, kDate);
    adjustment::ErrorCheckStore store(conn, kDate);
    db::Recordset categories = store.categories();
    // Without a category there is no first row to read the code from, so the operation stops here.
    ASSERT_GT(categories.recordCount(), 0);
    const QString category = categories.value(0, 0).toString();
    // An evaluator of order '02' with a row at kDate. There is no ORDER BY, so which one is found
    // is up to the database and nothing below may depend on it.
    const QString evaluator = firstValue(conn,
                                         QStringLiteral("SELECT 評価者Code FROM H評価入力計得点 WHERE 基準日 = ?"
                                                        " AND 評価順位 = '02' LIMIT 1"),
                                         {kIso});
    const QString evaluatorName = QStringLiteral("評価者");
    // The braced list is complete before the loop body first runs: all three store calls are made
    // before the first list is built, so none of them sees work tables filled by a build in this
    // loop.
    for (const adjustment::ErrorListRun& run :
         {store.evaluatorList(category), store.evaluateeList(evaluator, evaluatorName, category),
          store.elementList(evaluator, evaluatorName, QStringLiteral("1"))}) {
        ASSERT_FALSE(run.refusal);
        build(conn, run.list);
    }
}

// Walks the confirmation through in order: find the scale, distribute, save a word for each row,
// build the lists, confirm. Later steps use the scale code and rows obtained by earlier ones.
void confirmation(db::CompanyConnection& conn)
{
    snapshotAt(conn, kDate);
    adjustment::ConfirmationStore store(conn, kDate);
    db::Recordset categories = store.categories();
    ASSERT_GT(categories.recordCount(), 0);
    const QString category = categories.value(0, 0).toString();
    const auto scale = store.commonScale(category, adjustment::Road::Distribution);
    // commonScale can answer with something other than a scale code, and the calls below cannot go
    // on without one.
    ASSERT_TRUE(std::holds_alternative<QString>(scale));
    const QString scaleCode = std::get<QString>(scale);
    store.distribute(category, scaleCode);
    // Parallel lists: the word at index i belongs to the id at index i, so both must grow together
    // in the loop.
    std::vector<qint64> ids;
    QStringList words;
    // Kept in a named variable because std::get returns a reference into it; on a temporary the
    // loop would read rows already destroyed.
    const auto rows = store.rows({category});
    for (const adjustment::ConfirmationRow& row : std::get<std::vector<adjustment::ConfirmationRow>>(rows)) {
        ids.push_back(row.id);
        words << row.startingWord();
    }
    store.saveFinals(category, scaleCode, ids, words);
    const QString group = store.groups(category).value(0, 0).toString();
    // Three scopes: the whole category, one group of it, and the category with no group but a
    // third value set. With two option values and two lists each, 12 lists are built.
    for (const adjustment::ListScope& scope : {adjustment::ListScope{category}, adjustment::ListScope{category, group},
                                               adjustment::ListScope{category, {}, 3}}) {
        store.rows(scope);
        for (bool option : {false, true}) {
            // The option is passed twice, so the two switches of the check list are on or off
            // together.
            build(conn, store.checkList(scope, option, QStringLiteral("確認"), option));
            build(conn, store.rankShares(scope, scaleCode, QStringLiteral("確認"), option));
        }
    }
    // Comes last, so the lists above are built from the state before the confirmation.
    store.confirmAll(kKey);
}

void adjustmentGroups(db::CompanyConnection& conn)
{
    build(conn, workflow::adjustmentGroupList(kDate));
}

// The second and third conditions are copies of the first with some fields changed, so a change to
// byGrade reaches them too; byPosition, for one, still carries grade "3". The single employee's
// code is left empty here, because it has to come from the database.
std::vector<history::Conditions> historyConditions()
{
    history::Conditions byGrade;
    byGrade.currentDate = QDate(2026, 4, 1);
    byGrade.dates = {QDate(2023, 10, 1), QDate(2024, 4, 1),  QDate(2024, 10, 1),
                     QDate(2025, 4, 1),  QDate(2025, 10, 1), QDate(2025, 12, 1)};
    byGrade.grade = QStringLiteral("3");
    history::Conditions byPosition = byGrade;
    byPosition.selection = history::Selection::Position;
    byPosition.positionCode = QStringLiteral("01");
    byPosition.mode = history::ScoreMode::Element;
    byPosition.sheetCode = QStringLiteral("1");
    byPosition.elementCode = QStringLiteral("1");
    history::Conditions oneEmployee = byGrade;
    oneEmployee.scope = history::Scope::OneEmployee;
    oneEmployee.listedEmployees = 1;
    return {byGrade, byPosition, oneEmployee};
}

void historyLists(db::CompanyConnection& conn)
{
    QTemporaryDir dir;
    // Taken by value, since the employee code is filled in on the copy.
    for (history::Conditions c : historyConditions()) {
        if (c.scope == history::Scope::OneEmployee) {
            // The snapshot is rebuilt before the employees are read, and the first one found
            // becomes the subject of the run.
            history::rebuildSnapshot(conn, c.currentDate);
            c.employeeCode = history::employees(conn, c.currentDate, c.selection, c.grade).value(0, 0).toString();
        }
        auto run = history::prepareRun(conn, c);
        ASSERT_TRUE(std::holds_alternative<history::Run>(run));
        const history::Run& r = std::get<history::Run>(run);
        build(conn, history::timeSeriesList(r));
        build(conn, history::scaleCheckList(r));
        QString error;
        // Each run writes to the same file name in the temporary directory, which is removed with
        // its contents when dir goes out of scope. EXPECT lets the remaining conditions run after
        // a failed write.
        EXPECT_TRUE(history::writeTimeSeriesWorkbook(conn, r, dir.filePath(QStringLiteral("h.xlsx")), &error));
    }
}

// Calls the graph queries one after another and drops most results. What is kept is the first
// evaluatee listed, who is the subject of nearly all later calls, and the work rows in the basis.
void graphSeries(db::CompanyConnection& conn)
{
    const QString sheet = QStringLiteral("1");
    graphs::EvaluateeSearchStore search(conn, sheet, kDate, kDate, kDate);
    // Built before the first list call, whose first row supplies the evaluatee.
    search.buildSnapshot();
    const QString evaluatee = search.list({}).value(0, 0).toString();
    graphs::SearchConditions byReading;
    byReading.reading = QStringLiteral("ﾔﾏ");
    search.list(byReading);
    search.evaluatorsComplete(evaluatee, kKey);
    graphs::attributePanel(conn, evaluatee);
    graphs::evaluateeSheet(conn, evaluatee, kDate, kKey);
    graphs::firstEvaluatorGroupRows(conn, evaluatee, kDate, kKey);
    graphs::orderSwitches(conn, sheet, kDate);
    graphs::pastDates(conn, evaluatee, sheet, kDate);
    for (graphs::DataKind kind : {graphs::DataKind::Element, graphs::DataKind::Group}) {
        // The basis is made anew for each kind, because its rows depend on the kind as well as on
        // the sheet.
        graphs::GraphBasis basis{evaluatee, sheet, kDate, kKey, kind, 5, graphs::workRows(conn, sheet, kind)};
        for (graphs::Aggregate a : {graphs::Aggregate::Average, graphs::Aggregate::Maximum, graphs::Aggregate::Minimum})
            graphs::evaluatorAggregate(conn, basis, a);
        graphs::orderScores(conn, basis, QStringLiteral("02"));
        graphs::orderEvaluatorName(conn, basis, QStringLiteral("02"));
        graphs::decidedAggregates(conn, basis);
        graphs::decidedScores(conn, basis, kDate);
        graphs::firstEvaluator(conn, basis);
        for (const QString& table : {QStringLiteral("H評価結果グラフ１"), QStringLiteral("H評価結果グラフ２"),
                                     QStringLiteral("H評価結果グラフ３"), QStringLiteral("Hgraph3B")}) {
            // Each table is written with the rows of this basis before it is read back, so the
            // read meets the current kind and not the rows of the previous pass.
            graphs::writeWorkTable(conn, table, basis.rows, {});
            graphs::readWorkTable(conn, table);
        }
    }
}

void dictionaryExports(db::CompanyConnection& conn)
{
    for (workflow::Dictionary dictionary : {workflow::Dictionary::Element, workflow::Dictionary::Competency})
        workflow::dictionarySheet(conn, dictionary);
}

void personnelLists(db::CompanyConnection& conn)
{
    using namespace personnel;
    // The sample's own current day is used here, not kDate, for the search as well as the
    // postings.
    const QDate date = sample::sampleToday();
    SearchStore store(conn);
    SearchConditions all;
    all.referenceDate = date;
    // The copies add one condition each to the bare date. Between them they reach all four
    // statement shapes: the code gives Code, the date alone AllCurrent, the age and the reading
    // Age, and the department Posting.
    SearchConditions byPosting = all;
    byPosting.masterCodes[Department] = QStringLiteral("01");
    SearchConditions byAge = all;
    byAge.ageFrom = 30;
    SearchConditions byCode = all;
    byCode.employeeCode = QStringLiteral("000001");
    SearchConditions byReading = all;
    byReading.reading = QStringLiteral("ﾔﾏ");
    for (const SearchConditions& c : {byCode, all, byAge, byPosting, byReading})
        store.list(c);
    QStringList codes;
    db::Recordset listed = store.list(all);
    for (int r = 0; r < listed.recordCount(); ++r)
        codes << listed.value(r, 0).toString();
    // Has to precede buildPostings, because the AllListed scope covers the employees stored here.
    // The single-employee scope is given the first code instead.
    store.fillNarrowedEmployees(codes);
    for (ListScope scope : {ListScope::AllListed, ListScope::OneEmployee}) {
        // Rebuilt for each scope, since the employee list reads its postings from what this call
        // leaves behind.
        store.buildPostings(scope, date, codes.front());
        employeeListDocument(conn,
                             {QStringLiteral("社員台帳"),
                              employeeListQuery(scope, codes.front(), ListDate::Hire, Standing::Current),
                              ListDate::Hire, referenceDateLine(date)},
                             kCompany);
        familyListDocument(conn, scope, codes.front(), kCompany);
        qualificationListDocument(conn, scope, codes.front(), kCompany);
        employeeSheet(conn, scope, codes.front());
        familySheet(conn, scope, codes.front());
        qualificationSheet(conn, scope, codes.front());
    }
}

void retirees(db::CompanyConnection& conn)
{
    using namespace personnel;
    RetireeStore store(conn);
    const QDate to = sample::sampleToday();
    // The period has an empty start and ends at the sample's current day; the printed period line
    // below is given the same two values.
    db::Recordset listed = store.list({}, to);
    // Also protects codes.front() below, which may not be called on an empty list.
    ASSERT_GT(listed.recordCount(), 0);
    QStringList codes;
    for (int r = 0; r < listed.recordCount(); ++r)
        codes << listed.value(r, 0).toString();
    // The listed codes are stored through a short-lived SearchStore on the same connection, before
    // RetireeStore builds its postings.
    SearchStore(conn).fillNarrowedEmployees(codes);
    for (ListScope scope : {ListScope::AllListed, ListScope::OneEmployee}) {
        store.buildPostings(scope, to, codes.front());
        employeeListDocument(conn,
                             {QStringLiteral("退職者一覧"),
                              employeeListQuery(scope, codes.front(), ListDate::Retirement, Standing::Retired),
                              ListDate::Retirement, retirementPeriodLine({}, to)},
                             kCompany);
    }
}

void masterLists(db::CompanyConnection& conn)
{
    for (const reports::MasterList& list : reports::fixedMasterLists())
        reports::masterListDocument(conn, list, kCompany);
    // The free masters are addressed by number, 1 to 5, and share one title here.
    for (int n = 1; n <= 5; ++n)
        reports::masterListDocument(conn, reports::freeMasterList(n, QStringLiteral("自由")), kCompany);
    reports::sectionListDocument(conn, kCompany);
}

void referenceDateLists(db::CompanyConnection& conn)
{
    for (reports::ReferenceDateList list :
         {reports::ReferenceDateList::Design, reports::ReferenceDateList::InputAdjustCombine})
        reports::referenceDateListDocument(conn, list, kCompany);
}

// A new date taken as the reference-date form takes it (registered, its
// snapshot built), then prepared.
void preparationOfANewDate(db::CompanyConnection& conn)
{
    const QString iso = QStringLiteral("2026-04-01");
    // The store lives only for this statement. What is needed later is the returned TakenDate,
    // whose reference date is passed on to the preparation in place of the text typed in.
    const std::optional<workflow::TakenDate> taken =
        workflow::ReferenceDateStore(conn, context::Road::InputAdjust, QStringLiteral("01"), QStringLiteral("定期評価"))
            .takeNewDate(iso, iso, iso);
    // An empty result means the date was not taken; the next line dereferences it, so the
    // operation must stop here.
    ASSERT_TRUE(taken);
    ASSERT_EQ(preparation::PreparationStore(conn, taken->referenceDate, kKey).create(context::Road::InputAdjust),
              preparation::Outcome::Prepared);
}

} // namespace

const std::vector<Operation>& operations()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the reference. The function names are plain strings the compiler does not compare with the
    // real functions: after a rename they must be changed by hand.
    static const std::vector<Operation> list = {
        {"check lists", checkLists, {QStringLiteral("checkListDefinition")}},
        {"error check",
         errorCheck,
         {QStringLiteral("evaluatorList"), QStringLiteral("evaluateeList"), QStringLiteral("elementList"),
          QStringLiteral("listOf")}},
        {"confirmation", confirmation, {QStringLiteral("checkList"), QStringLiteral("rankShares")}},
        {"adjustment groups", adjustmentGroups, {QStringLiteral("adjustmentGroupList")}},
        {"history", historyLists, {QStringLiteral("timeSeriesList"), QStringLiteral("scaleCheckList")}},
        {"graphs", graphSeries, {}},
        {"dictionary exports", dictionaryExports, {QStringLiteral("dictionarySheet")}},
        {"personnel lists",
         personnelLists,
         {QStringLiteral("employeeListDocument"), QStringLiteral("familyListDocument"),
          QStringLiteral("qualificationListDocument"), QStringLiteral("employeeSheet"), QStringLiteral("familySheet"),
          QStringLiteral("qualificationSheet")}},
        {"retirees", retirees, {QStringLiteral("employeeListDocument")}},
        {"master lists", masterLists, {QStringLiteral("masterListDocument"), QStringLiteral("sectionListDocument")}},
        {"reference date lists", referenceDateLists, {QStringLiteral("referenceDateListDocument")}},
        {"preparation", preparationOfANewDate, {}},
    };
    return list;
}

} // namespace plans

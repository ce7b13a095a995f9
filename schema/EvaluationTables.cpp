// The evaluation file's tables: the evaluation design, the reference-date
// registries, the set-up and scores of each reference date, the decided
// results, the snapshot and report work tables, and the record of confirmed
// results that lives in the basic file.
//
// Many of these tables are read with "select *" and addressed by position, so
// the column order below is binding. Where only a column's position is fixed
// by its use and no statement names it, the name and type here are our own
// choice; such columns are marked "free" in the comments.

#include "schema/Schema.h"
#include "schema/TableBuilders.h"

namespace schema {

using namespace build;

namespace {

constexpr int kSheetCodeSize = 3;   // evaluation sheet codes, "1" to "999"
constexpr int kElementCodeSize = 3; // element and element group codes
constexpr int kScaleCodeSize = 2;   // rating-scale codes "1" to "12"
constexpr int kTypeKeySize = 10;    // the key stored in every 評価種別 column
constexpr int kOrderSize = 2;       // evaluation orders "01" to "11"
constexpr int kWordSize = 4;        // rating words ("S", "A", ...)
constexpr int kAdjustCodeSize = 3;  // adjustment category and group codes
constexpr int kAdjustNameSize = 20;
constexpr int kGroupNameSize = 30;
constexpr int kElementNameSize = 30;
constexpr int kSheetNameSize = 40;
constexpr int kPersonNameSize = 20;
constexpr int kNoteSize = 20;
constexpr int kPostingNameSize = 20;
constexpr int kRowCodeSize = 10; // an employee or element code, by the error list's view

ColumnDef sheetCode(std::string name = "評価シート名")
{
    return text(std::move(name), kSheetCodeSize);
}
ColumnDef typeKey()
{
    return text("評価種別", kTypeKeySize);
}
ColumnDef order()
{
    return text("評価順位", kOrderSize);
}
ColumnDef word(std::string name)
{
    return text(std::move(name), kWordSize);
}
ColumnDef adjustCode(std::string name)
{
    return text(std::move(name), kAdjustCodeSize);
}
ColumnDef id()
{
    return counter("ID");
}

TableDef evaluationTable(std::string name, std::vector<ColumnDef> columns, std::vector<std::string> key = {})
{
    return {std::move(name), DbFile::Evaluation, std::move(columns), std::move(key)};
}

TableDef workTable(std::string name, std::vector<ColumnDef> columns)
{
    TableDef table = evaluationTable(std::move(name), std::move(columns));
    table.workTable = true;
    return table;
}

// The same layout under another name (the dummy twins of the score tables).
TableDef renamed(const TableDef& table, std::string name, bool work)
{
    TableDef copy = table;
    copy.name = std::move(name);
    copy.workTable = work;
    return copy;
}

// ---- Evaluation design: written by no part of the system --------------------

TableDef evaluationTypes()
{
    // The type choice reads the key at position 9 by position; 3 to 8 are free.
    return evaluationTable("H評価種別",
                           {text("Code", 2), text("評価種別名", 40), yesNo("表示"), text("略称", 20),
                            date("評価期間開始"), date("評価期間終了"), text("評価対象", 40), text("実施時期", 20),
                            text("備考", 100), text("評価種別グループ", kTypeKeySize)},
                           {"Code"});
}

TableDef evaluationTypeGroups()
{
    // Code is the type key itself.
    return evaluationTable("H評価種別グループ", {text("Code", kTypeKeySize), text("評価種別", 40), yesNo("表示")},
                           {"Code"});
}

TableDef typeSheetCombinations()
{
    return evaluationTable("H評価種別組合せ", {sheetCode(), typeKey()}, {"評価シート名", "評価種別"});
}

TableDef sheets()
{
    // The element rating-word type is read at position 3.
    return evaluationTable("H評価シート名",
                           {sheetCode("Code"), text("評価シート名", kSheetNameSize),
                            text("合計の評価段階", kScaleCodeSize), text("評価要素別の評価段階", kScaleCodeSize),
                            yesNo("表示")},
                           {"Code"});
}

TableDef elements()
{
    // Code at 1 and the name at 2 are read by position; 3 to 5 are free.
    return evaluationTable("H評価要素",
                           {sheetCode("評価シート"), text("Code", kElementCodeSize),
                            text("評価要素名", kElementNameSize), text("評価要素グループ", kElementCodeSize),
                            integer("ウエイト"), text("着眼点", 254)},
                           {"評価シート", "Code"});
}

TableDef elementGroups()
{
    // Code at 1, the name at 4 and the full score at 5 are read by position;
    // 2 and 3 are free.
    return evaluationTable("H評価要素グループ名",
                           {sheetCode("評価シート"), text("Code", kElementCodeSize), text("略称", 10),
                            integer("ウエイト"), text("評価要素グループ名", kGroupNameSize), real("満点")},
                           {"評価シート", "Code"});
}

// The twelve element scales (H評語タイプ) and the twelve total scales
// (H評語タイプ2). Position 2 is the heading of the tolerance form.
TableDef ratingScales(std::string name)
{
    return evaluationTable(std::move(name),
                           {text("Code", kScaleCodeSize), text("評語タイプ", 20), text("見出し", 30),
                            real("点差チェック用"), integer("段階数")},
                           {"Code"});
}

TableDef elementWords()
{
    // The word at 2 is read by position; 評価点 (free) is the score of the word.
    return evaluationTable("H評価1テーブル",
                           {text("Code", 2), text("評語タイプ", kScaleCodeSize), word("評語"), real("評価点")},
                           {"評語タイプ", "Code"});
}

TableDef totalWords()
{
    // 3 is free: the lowest total score of the rank.
    return evaluationTable("H評価2テーブル",
                           {text("Code", 2), text("評語タイプ", kScaleCodeSize), word("評語"), real("下限得点"),
                            integer("割合"), integer("累積")},
                           {"評語タイプ", "Code"});
}

TableDef defaultScales()
{
    return evaluationTable("H評価段階",
                           {text("評価要素別の評価段階", kScaleCodeSize), text("合計の評価段階", kScaleCodeSize)});
}

TableDef deviationBands()
{
    return evaluationTable(
        "H標準偏差の差",
        {id(), real("中心3"), real("中心2"), real("中心1"), real("極端1"), real("極端2"), real("極端3")}, {"ID"});
}

TableDef combiningMethods()
{
    return evaluationTable("H評価データ結合方法", {text("Code", 2), text("結合方法", 40)}, {"Code"});
}

TableDef combiningDates()
{
    // The designated dates stand at positions 2 to 5.
    return evaluationTable("H評価データ結合指定日",
                           {id(), date("基準日"), date("基準日1"), date("基準日2"), date("基準日3"), date("基準日4")},
                           {"ID"});
}

TableDef combinedResults()
{
    // Only deleted by date here; the other columns are free.
    return evaluationTable("H評価データ結合",
                           {id(), employeeCode(), date("基準日"), typeKey(), sheetCode(), date("元基準日"),
                            real("合計得点"), word("最終評価")},
                           {"ID"});
}

// ---- Reference-date registries ------------------------------------------------

TableDef inputRegistry()
{
    // 区分 is read at position 6; 備考 (free) fills the place before it. A
    // date may stand twice in rows that came with the database, so no key.
    return evaluationTable("Hデータ取込年月日集計",
                           {date("基準日"), date("年齢算出年月日"), date("勤続年数算出年月日"), text("評価の内容", 50),
                            text("評価種別Code", 2), text("備考", 50), text("区分", 1)});
}

TableDef designRegistry()
{
    return evaluationTable("Hデータ取込年月日設計", {date("基準日"), date("年齢算出年月日"), date("勤続年数算出年月日"),
                                                     text("評価の内容", 50)});
}

// ---- Set-up and scores of each reference date ----------------------------------

TableDef sheetAssignments()
{
    // Positions 1 to 4 and 8, 9 are copied by the preparation; the combining
    // results are read at 7 (score) and 11 (rating word). 6 and 10 are free.
    return evaluationTable("H評価シート対応社員",
                           {id(), employeeCode(), sheetCode(), date("基準日"), typeKey(), text("結合方法", 2),
                            text("結合状態", 1), real("結合得点"), adjustCode("調整区分"), adjustCode("調整グループ"),
                            text("結合評価段階", kScaleCodeSize), word("結合評語")},
                           {"ID"});
}

TableDef totalScores()
{
    // 4: copied 16-bit integer (the evaluator's weight); 8: copied text (the
    // sheet). 5 to 7 are not carried forward: the scores of the entry.
    return evaluationTable("H評価入力計得点",
                           {id(), employeeCode(), employeeCode("評価者Code"), order(), integer("ウエイト"),
                            real("合計得点"), real("換算得点"), word("評価"), sheetCode(), date("基準日"), typeKey()},
                           {"ID"});
}

TableDef groupScores()
{
    // 5: the group score, a 16-bit integer (0: not entered); 9: the sheet.
    // 6 to 8 are not carried forward.
    return evaluationTable("H評価入力要素グループ得点",
                           {id(), employeeCode(), employeeCode("評価者Code"), order(),
                            text("評価要素グループ", kElementCodeSize), integer("得点"), real("換算得点"),
                            real("素点合計"), word("評価"), sheetCode(), date("基準日"), typeKey()},
                           {"ID"});
}

TableDef elementScores()
{
    // 5: copied 16-bit integer (the element's weight); 9 the rating word, 10
    // the sheet, 13 the score are read by position. 6 to 8 are free.
    return evaluationTable("H評価入力",
                           {id(), employeeCode(), employeeCode("評価者Code"), order(),
                            text("評価要素", kElementCodeSize), integer("ウエイト"), integer("入力区分"),
                            date("入力日"), text("コメント", 254), word("評価"), sheetCode(), date("基準日"), typeKey(),
                            real("評価点")},
                           {"ID"});
}

TableDef decidedTotals()
{
    // By position: 1 社員Code, 4 the decided score, 5 合計評価, 8 the sheet,
    // 12 the status ("2" once confirmed), 13 最終評価. It has no 等級 column,
    // which the confirmation lists take from IdoChuusyutsuMax3 unqualified.
    return evaluationTable("H評価入力計得点＿決定",
                           {id(), employeeCode(), date("基準日"), typeKey(), real("調整後得点"), word("合計評価"),
                            adjustCode("調整区分"), adjustCode("調整グループ"), sheetCode(), real("合計得点"),
                            real("換算得点"), real("調整値"), text("確定区分", 1), word("最終評価")},
                           {"ID"});
}

TableDef decidedGroupScores()
{
    return evaluationTable("H評価入力要素グループ得点＿決定",
                           {id(), employeeCode(), text("評価要素グループ", kElementCodeSize), real("換算得点"),
                            real("調整後得点"), sheetCode(), date("基準日"), typeKey()},
                           {"ID"});
}

TableDef decidedElementScores()
{
    // By position: 8 the sheet, 11 the decided score.
    return evaluationTable("H評価入力＿決定",
                           {id(), employeeCode(), text("評価要素", kElementCodeSize), real("評価点"), word("評価"),
                            word("調整後評価"), date("基準日"), typeKey(), sheetCode(),
                            text("評価要素グループ", kElementCodeSize), real("平均評価点"), real("調整後評価点")},
                           {"ID"});
}

TableDef sheetEvaluators()
{
    // 21 positions: the evaluators of orders "02" to "11" at 6 to 15, 基準日
    // at 17; the sheet and the further group columns (free) fill 2 to 5, 16
    // and 18 to 20.
    return evaluationTable("H評価シート対応グループ",
                           {id(),
                            masterCode("社員区分Code"),
                            sheetCode(),
                            masterCode("所属大Code"),
                            masterCode("所属小Code"),
                            masterCode("役職Code"),
                            employeeCode("１次評価者"),
                            employeeCode("２次評価者"),
                            employeeCode("３次評価者"),
                            employeeCode("多面評価者１"),
                            employeeCode("多面評価者２"),
                            employeeCode("多面評価者３"),
                            employeeCode("多面評価者４"),
                            employeeCode("多面評価者５"),
                            employeeCode("多面評価者６"),
                            employeeCode("多面評価者７"),
                            masterCode("等級Code"),
                            date("基準日"),
                            masterCode("職種Code"),
                            masterCode("コースCode"),
                            text("備考", 50)},
                           {"ID"});
}

TableDef orderSwitches()
{
    // Position k (1 to 11) switches evaluation order k; the names are free.
    return evaluationTable("H評価入力可・付加テーブル",
                           {id(), yesNo("自己評価"), yesNo("１次評価"), yesNo("２次評価"), yesNo("３次評価"),
                            yesNo("多面評価１"), yesNo("多面評価２"), yesNo("多面評価３"), yesNo("多面評価４"),
                            yesNo("多面評価５"), yesNo("多面評価６"), yesNo("多面評価７"), sheetCode("評価シート"),
                            date("基準日")},
                           {"ID"});
}

TableDef evaluatorWeights()
{
    // 20 positions: 社員区分Code at 1, 基準日 at 19; the sheet, the weights of
    // the eleven orders in percent and the further group columns (free)
    // fill 2 to 18.
    return evaluationTable("H評価者ウエイトグループ",
                           {id(),
                            masterCode("社員区分Code"),
                            sheetCode(),
                            integer("自己ウエイト"),
                            integer("１次ウエイト"),
                            integer("２次ウエイト"),
                            integer("３次ウエイト"),
                            integer("多面ウエイト１"),
                            integer("多面ウエイト２"),
                            integer("多面ウエイト３"),
                            integer("多面ウエイト４"),
                            integer("多面ウエイト５"),
                            integer("多面ウエイト６"),
                            integer("多面ウエイト７"),
                            integer("ウエイト合計"),
                            masterCode("所属大Code"),
                            masterCode("所属小Code"),
                            masterCode("役職Code"),
                            masterCode("等級Code"),
                            date("基準日")},
                           {"ID"});
}

TableDef systemSwitches()
{
    // One row per reference date; the five switches (free) are copied whole.
    return evaluationTable("H評価制度グループＹＮ",
                           {id(), yesNo("自己評価ＹＮ"), yesNo("多面評価ＹＮ"), yesNo("要素グループ評価ＹＮ"),
                            yesNo("調整ＹＮ"), yesNo("結合ＹＮ"), date("基準日")},
                           {"ID"});
}

TableDef adjustmentCategories()
{
    return evaluationTable(
        "H調整区分",
        {id(), adjustCode("Code"), text("調整区分", kAdjustNameSize), yesNo("表示"), date("基準日"), typeKey()},
        {"ID"});
}

TableDef adjustmentGroups()
{
    return evaluationTable("H調整グループ名",
                           {id(), adjustCode("Code"), text("調整グループ名", kGroupNameSize), yesNo("表示"),
                            adjustCode("調整区分"), date("基準日"), typeKey()},
                           {"ID"});
}

// ---- Snapshot of the postings at a reference date (work tables) ---------------

TableDef snapshotAges()
{
    // Ages and years of service arrive as decimal text and are compared with
    // numbers, so they are stored as whole numbers.
    return workTable("IdoChuusyutsuNen", {employeeCode(), date("生年月日"), date("入社日"), date("年齢算出年月日"),
                                          date("勤続年数算出年月日"), integer("年齢"), integer("勤続年数")});
}

TableDef snapshotLatestTransfer()
{
    return workTable("IdoChuusyutsuMax", {employeeCode(), date("MAXIdoubi")});
}

// The 19 columns of the posting snapshot, shared by its extension
// IdoChuusyutsuMax3.
std::vector<ColumnDef> postingColumns()
{
    return joined({{employeeCode(), date("MAXIdoubi")},
                   postingCodes(),
                   {integer("年齢"), integer("勤続年数"), masterCode("等級"), integer("号俸"), word("評語")},
                   postingNames(kPostingNameSize)});
}

TableDef snapshotPostings()
{
    return workTable("IdoChuusyutsuMax2", postingColumns());
}

TableDef snapshotWithSheet()
{
    // The posting, the sheet at 19, a free column at 20 and the name at 21.
    // It must have no 基準日, 調整区分 or 調整グループ column: the confirmation
    // lists join it with the decided totals and name those unqualified.
    std::vector<ColumnDef> columns = postingColumns();
    columns.push_back(sheetCode("評価シート"));
    columns.push_back(text("予備", kNoteSize));
    columns.push_back(text("氏名", kPersonNameSize));
    return workTable("IdoChuusyutsuMax3", columns);
}

// ---- Work tables of the preparation and of the reports -------------------------

TableDef preparationSheets()
{
    return workTable("hojoX", {sheetCode(), date("MAX基準日")});
}

TableDef adjustmentGroupList()
{
    return workTable("HHyou07", {id(), adjustCode("調整区分Code"), text("調整区分", kAdjustNameSize),
                                 adjustCode("Code"), text("調整グループ名", kGroupNameSize)});
}

// One text column per evaluation order "02" to "11" (first to third
// evaluator, multi-raters 1 to 7).
std::vector<ColumnDef> evaluatorColumns(int size)
{
    std::vector<ColumnDef> columns;
    for (const char* name : {"１次評価者", "２次評価者", "３次評価者", "多面評価者１", "多面評価者２", "多面評価者３",
                             "多面評価者４", "多面評価者５", "多面評価者６", "多面評価者７"})
        columns.push_back(text(name, size));
    return columns;
}

TableDef evaluatorAssignmentList()
{
    return workTable("HHyou02",
                     {id(), employeeCode(), text("氏名", kPersonNameSize), text("評価段階", 20), text("所属", 16),
                      text("役職", 16), text("評価者", 30), text("評価段階Code", kOrderSize)});
}

TableDef groupScoreList()
{
    // Position 4 is free and never written.
    std::vector<ColumnDef> columns{id(), employeeCode(), text("氏名", kPersonNameSize),
                                   text("評価要素グループ名", kGroupNameSize), text("予備", kNoteSize)};
    for (ColumnDef& column : evaluatorColumns(10))
        columns.push_back(std::move(column));
    columns.push_back(text("備考", kNoteSize));
    columns.push_back(text("評価要素グループCode", kElementCodeSize));
    return workTable("HHyou03", columns);
}

TableDef elementRatingList()
{
    std::vector<ColumnDef> columns{id(), employeeCode(), text("氏名", kPersonNameSize),
                                   text("評価要素名", kElementNameSize), text("自己", 10)};
    for (ColumnDef& column : evaluatorColumns(10))
        columns.push_back(std::move(column));
    columns.push_back(text("備考", kNoteSize));
    columns.push_back(text("評価要素Code", kElementCodeSize));
    return workTable("HHyou04", columns);
}

TableDef confirmationList()
{
    return workTable("HHyou09", {id(), employeeCode(), text("氏名", kPersonNameSize), text("所属", 16),
                                 text("役職", 16), real("評価点"), word("仮評価"), word("最終評価")});
}

TableDef rankShares()
{
    return workTable("HHyou10", {id(), word("評価"), longInt("人数"), real("占有率"), real("累積"),
                                 integer("制限分布範囲"), integer("制限分布累積")});
}

TableDef evaluatorErrors()
{
    return workTable("HHyou11", {id(), text("Code", kRowCodeSize), text("項目", kElementNameSize), longInt("人数"),
                                 real("標準偏差"), real("分散度"), real("平均得点"), longInt("人数2"),
                                 real("標準偏差2"), real("分散度2"), real("平均得点2"), text("寛大化", 3),
                                 text("厳格化", 3), text("中心化", 3), text("極端化", 3)});
}

// The rating sets of the evaluator error check (own set, all raters, and the
// all-raters set of one evaluator). The last receives whole rows of the second,
// the same row more than once when an evaluatee is copied twice, so its ID is
// a plain number there.
TableDef errorRatings(std::string name, bool numbered = true)
{
    return workTable(std::move(name),
                     {numbered ? id() : longInt("ID"), text("Code", kRowCodeSize), text("氏名", kPersonNameSize),
                      sheetCode("評価シート"), employeeCode(), employeeCode("評価者Code"), word("評価"), real("得点")});
}

TableDef historyList()
{
    // Scores and words are text: a check run writes rating-word types and
    // "評価なし" into the same columns.
    std::vector<ColumnDef> columns{id(), employeeCode(), text("氏名", kPersonNameSize), text("現等級初任日", 10),
                                   text("滞留年", 10)};
    for (int slot = 0; slot < 6; ++slot) {
        columns.push_back(text("評価点" + std::to_string(slot), 20));
        columns.push_back(text("評語" + std::to_string(slot), 20));
    }
    columns.push_back(text("平均点", 20));
    return workTable("HHyou13", columns);
}

TableDef historyFirstDates()
{
    return workTable("HHyou13Sub", {id(), employeeCode(), date("MINIdoubi")});
}

TableDef evaluatorGraph()
{
    return workTable("H評価結果グラフ１", {id(), text("Code", kElementCodeSize), text("評価要素", kElementNameSize),
                                           real("平均"), real("最大"), real("最小"), real("自己"), real("１次"),
                                           real("２次"), real("３次"), real("多面１"), real("多面２"), real("多面３"),
                                           real("多面４"), real("多面５"), real("多面６"), real("多面７")});
}

TableDef colleagueGraph()
{
    return workTable("H評価結果グラフ２", {id(), text("Code", kElementCodeSize), text("評価要素", kElementNameSize),
                                           real("平均"), real("最大"), real("最小"), real("被評価者")});
}

TableDef pastGraph()
{
    return workTable("H評価結果グラフ３", {id(), text("Code", kElementCodeSize), text("評価要素", kElementNameSize),
                                           real("今回"), real("過去")});
}

// ---- The record of confirmed results (basic file, linked) ----------------------

TableDef confirmedResults()
{
    // Positions 1 to 4 are written by the final confirmation.
    return {"Ｈ評価実績", DbFile::Basic, {id(), date("基準日"), employeeCode(), typeKey(), word("最終評価")}, {"ID"}};
}

} // namespace

std::vector<TableDef> evaluationTables()
{
    const TableDef totals = totalScores();
    const TableDef groups = groupScores();
    const TableDef elementRows = elementScores();
    return {evaluationTypes(),
            evaluationTypeGroups(),
            typeSheetCombinations(),
            sheets(),
            elements(),
            elementGroups(),
            ratingScales("H評語タイプ"),
            ratingScales("H評語タイプ2"),
            elementWords(),
            totalWords(),
            defaultScales(),
            deviationBands(),
            combiningMethods(),
            combiningDates(),
            combinedResults(),
            inputRegistry(),
            designRegistry(),
            sheetAssignments(),
            totals,
            groups,
            elementRows,
            renamed(totals, "H評価入力計得点ダミー", true),
            renamed(groups, "H評価入力要素グループ得点ダミー", true),
            renamed(elementRows, "H評価入力ダミー", true),
            decidedTotals(),
            decidedGroupScores(),
            decidedElementScores(),
            sheetEvaluators(),
            orderSwitches(),
            evaluatorWeights(),
            systemSwitches(),
            adjustmentCategories(),
            adjustmentGroups(),
            snapshotAges(),
            snapshotLatestTransfer(),
            snapshotPostings(),
            snapshotWithSheet(),
            preparationSheets(),
            adjustmentGroupList(),
            evaluatorAssignmentList(),
            groupScoreList(),
            elementRatingList(),
            confirmationList(),
            rankShares(),
            evaluatorErrors(),
            errorRatings("HHyou11sub"),
            errorRatings("HHyou11sub2"),
            errorRatings("HHyou11sub2_A", false),
            historyList(),
            historyFirstDates(),
            evaluatorGraph(),
            colleagueGraph(),
            pastGraph(),
            confirmedResults()};
}

} // namespace schema

// The fourteen check lists built on the sample company's gaps: the lines of
// each list and variant, the grouping of lines per evaluatee, the report
// set-up, and the faults of the original lists that are mended.

#include "evaluation/checklists/CheckListFills.h"
#include "evaluation/checklists/CombiningCheck.h"
#include "tests/evaluation/checklists/CheckListFixture.h"

#include <QRegularExpression>
#include <QSet>

#include <map>

namespace {

using namespace checktest;
using checklists::kInvalid;
using checklists::kUnregistered;

// Builds the lists without a form, on evaluatees with known gaps, and reads rows and layout items
// back by name. A test usually takes a choice from choiceFor, passes it to run with a list and a
// variant, finds the evaluatee with rowWhere and checks the lines by their distance from that row,
// because grouped lists print the employee code only on an evaluatee's first line. Many tests then
// change the tables and run the list again, so their steps build on one another and cannot be
// reordered.
class CheckListsTest : public CheckListFixture {};

TEST_F(CheckListsTest, SheetListMarksTheEmployeeWithoutASheetAndLeavesNoTable)
{
    // Evaluatee 3 has no assignment at the date, so the sheet name has to be replaced by the
    // unregistered mark.
    const checklists::ListChoice choice = choiceFor(staff.at(3));
    // A name longer than its column keeps its row and its full text.
    const QString longName = QStringLiteral("寿限無寿限無五劫の擦り切れ海砂利水魚の水行末雲来末風来末");
    conn().execute(QStringLiteral("UPDATE 履歴書テーブル SET 氏名 = ?1 WHERE 社員Code = ?2"), {longName, staff.at(3)});

    const report::Document all = run(CheckList::List01, Variant::AllRows, choice);
    const int row = rowWhere(all, QStringLiteral("社員Code"), staff.at(3));
    // rowWhere gives -1 when the code is not found, so the row is asserted before it is used to
    // read values.
    ASSERT_GE(row, 0);
    EXPECT_EQ(all.rows().value(row, QStringLiteral("評価シート名")).toString(), kUnregistered);
    EXPECT_EQ(all.rows().value(row, QStringLiteral("氏名")).toString(), longName);
    EXPECT_TRUE(column(all, QStringLiteral("評価シート名")).contains(QStringLiteral("一般職評価シート")));
    EXPECT_FALSE(visible(all, QStringLiteral("Label9")));
    EXPECT_EQ(caption(all, QStringLiteral("Label6")), QStringLiteral("◆正社員／定期評価◆"));
    // The working table of the full list must be gone once the report exists; the flagged variant
    // uses HHyou01B in the same way.
    EXPECT_FALSE(conn().tableExists(QStringLiteral("HHyou01A")));

    const report::Document flagged = run(CheckList::List01, Variant::Flagged, choice);
    // removeDuplicates returns the number of entries it removed. Size minus one means a single
    // distinct value is left, so all flagged lines carry the same text. An empty column fails as
    // well, since 0 is not -1.
    EXPECT_EQ(column(flagged, QStringLiteral("評価シート名")).removeDuplicates(),
              column(flagged, QStringLiteral("評価シート名")).size() - 1);
    EXPECT_GE(rowWhere(flagged, QStringLiteral("社員Code"), staff.at(3)), 0);
    EXPECT_FALSE(conn().tableExists(QStringLiteral("HHyou01B")));

    // A category without employees shows the no-data label.
    checklists::ListChoice nobody = choice;
    nobody.categoryCode = QStringLiteral("99");
    const report::Document empty = run(CheckList::List01, Variant::AllRows, nobody);
    // List 01 still gives a document when it has no rows, whereas list 04 gives none at all.
    EXPECT_EQ(empty.rows().recordCount(), 0);
    EXPECT_TRUE(visible(empty, QStringLiteral("Label9")));
}

TEST_F(CheckListsTest, EvaluatorListMarksTheOrderWithoutEvaluatorAndGroupsLines)
{
    const checklists::ListChoice choice = choiceFor(staff.at(0));
    const report::Document all = run(CheckList::List02, Variant::AllRows, choice);
    const int first = rowWhere(all, QStringLiteral("社員Code"), staff.at(0));
    ASSERT_GE(first, 0);
    // Order 02 prints as １次評価 and order 03 as ２次評価. The missing evaluator of order 03 therefore
    // shows on the line after the first, whose blank code marks it as a continuation of the same
    // evaluatee.
    EXPECT_EQ(all.rows().value(first, QStringLiteral("評価段階")).toString(), QStringLiteral("１次評価"));
    EXPECT_EQ(all.rows().value(first + 1, QStringLiteral("社員Code")).toString(), QString());
    EXPECT_EQ(all.rows().value(first + 1, QStringLiteral("評価段階")).toString(), QStringLiteral("２次評価"));
    EXPECT_EQ(all.rows().value(first + 1, QStringLiteral("評価者")).toString(), kUnregistered);
    // A found evaluator reads code, one blank and name, with department and position.
    const QString evaluator = all.rows().value(first, QStringLiteral("評価者")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{6} .+$")).match(evaluator).hasMatch())
        << evaluator.toStdString();
    EXPECT_FALSE(all.rows().value(first, QStringLiteral("所属")).toString().isEmpty());

    const report::Document flagged = run(CheckList::List02, Variant::Flagged, choice);
    // In the full list this evaluatee has two lines. The flagged variant drops the registered one,
    // and the code moves to the line that is left because it is now the first of its group.
    ASSERT_EQ(flagged.rows().recordCount(), 1);
    EXPECT_EQ(flagged.rows().value(0, QStringLiteral("社員Code")).toString(), staff.at(0));
    EXPECT_EQ(flagged.rows().value(0, QStringLiteral("評価段階")).toString(), QStringLiteral("２次評価"));
    // Unlike the tables of list 01, HHyou02 stays after the run and holds the lines of the latest
    // one, here the single flagged line.
    EXPECT_EQ(count(QStringLiteral("HHyou02")), 1);

    // An evaluator met twice in the snapshot is found once; an order
    // registered twice has no line.
    const int lines = all.rows().recordCount();
    conn().execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax2 SELECT * FROM IdoChuusyutsuMax2 WHERE 社員Code = ?1"),
                   {evaluator.left(6)});
    // The evaluator now has two snapshot rows. A plain join would print each of his lines twice,
    // so the unchanged line count shows that he is taken once.
    EXPECT_EQ(run(CheckList::List02, Variant::AllRows, choice).rows().recordCount(), lines);
    conn().execute(QStringLiteral("INSERT INTO H評価入力計得点 (社員Code, 基準日, 評価種別, 評価順位, 評価者Code)"
                                  " VALUES (?1, '2025-10-01', ?2, '02', ?3)"),
                   {staff.at(0), choice.typeKey, evaluator.left(6)});
    // Order 02 is now registered twice and loses its line, so the total falls by one. Nothing
    // above the evaluatee changes, so the row index found earlier still points to his first line,
    // which is now ２次評価.
    const report::Document twice = run(CheckList::List02, Variant::AllRows, choice);
    EXPECT_EQ(twice.rows().recordCount(), lines - 1);
    EXPECT_EQ(twice.rows().value(first, QStringLiteral("評価段階")).toString(), QStringLiteral("２次評価"));
}

// The evaluatee and stage of each line marked unregistered, the evaluatee
// taken from the first line of its group.
QStringList unregisteredLines(const report::Document& doc)
{
    QStringList lines;
    QString evaluatee;
    for (int row = 0; row < doc.rows().recordCount(); ++row) {
        const QString code = doc.rows().value(row, QStringLiteral("社員Code")).toString();
        // A blank code means the line continues the group above, so the last code seen is carried
        // on. This relies on the first line of the report having a code.
        evaluatee = code.isEmpty() ? evaluatee : code;
        if (doc.rows().value(row, QStringLiteral("評価者")).toString() == kUnregistered)
            lines << evaluatee + u' ' + doc.rows().value(row, QStringLiteral("評価段階")).toString();
    }
    return lines;
}

// The flagged variant shows the lines the full list marks unregistered: an
// order registered once whose evaluator the snapshot does not hold with a
// position, a department and a record.
TEST_F(CheckListsTest, EvaluatorListFlagsWhatTheFullListMarksUnregistered)
{
    const checklists::ListChoice choice = choiceFor(staff.at(0));
    // The argument is the number of lines expected to be marked. Both variants are built again on
    // each call, so the helper follows the changes made to the tables between calls.
    const auto expectFlaggedAsMarked = [&](int marked) {
        const report::Document all = run(CheckList::List02, Variant::AllRows, choice);
        const report::Document flagged = run(CheckList::List02, Variant::Flagged, choice);
        EXPECT_EQ(unregisteredLines(all).size(), marked);
        EXPECT_EQ(unregisteredLines(flagged), unregisteredLines(all));
        // Equal sizes mean that each flagged line is a marked one; comparing only the marked lines
        // would miss an unmarked line among them.
        EXPECT_EQ(unregisteredLines(flagged).size(), flagged.rows().recordCount());
        // An evaluator who is not found has no department to print, so the whole column has to be
        // blank.
        EXPECT_EQ(column(flagged, QStringLiteral("所属")).join(QString()), QString());
    };
    // The starting point is the one gap of the sample: evaluatee 0 without an evaluator of order
    // 03.
    expectFlaggedAsMarked(1);

    // An evaluator whose position the master lacks is not found.
    const report::Document all = run(CheckList::List02, Variant::AllRows, choice);
    const int first = rowWhere(all, QStringLiteral("社員Code"), staff.at(0));
    ASSERT_GE(first, 0);
    // The first six characters of the printed evaluator are his employee code.
    const QString evaluator = all.rows().value(first, QStringLiteral("評価者")).toString().left(6);
    // Counts the lines that name this evaluator, for he may rate several evaluatees and each of
    // those lines has to turn unregistered.
    const int evaluated = int(column(all, QStringLiteral("評価者")).filter(evaluator).size());
    // The snapshot row stays but its position code has no entry in the master, which is enough for
    // the evaluator to count as not found.
    conn().execute(QStringLiteral("UPDATE IdoChuusyutsuMax2 SET 役職 = '99' WHERE 社員Code = ?1"), {evaluator});
    expectFlaggedAsMarked(1 + evaluated);

    // An order registered a second time has no line in either variant.
    conn().execute(QStringLiteral("INSERT INTO H評価入力計得点 (社員Code, 基準日, 評価種別, 評価順位, 評価者Code)"
                                  " VALUES (?1, '2025-10-01', ?2, '03', '999999')"),
                   {staff.at(0), choice.typeKey});
    // The second row for order 03 removes the line that was marked from the start. The sum 1 +
    // evaluated therefore falls back to evaluated.
    expectFlaggedAsMarked(evaluated);
}

TEST_F(CheckListsTest, ASheetWithoutSwitchesAtTheDateIsRefusedBeforeAnythingChanges)
{
    // This row stands for what an earlier run left behind. It must outlive all three refusals,
    // which proves that the switches are checked before the working table is emptied.
    conn().execute(QStringLiteral("INSERT INTO HHyou02 (社員Code, 評価者) VALUES ('000000', '前回')"));
    conn().execute(
        QStringLiteral("DELETE FROM H評価入力可・付加テーブル WHERE 評価シート = '1' AND 基準日 = '2025-10-01'"));
    for (CheckList list : {CheckList::List02, CheckList::List03, CheckList::List04}) {
        // Calls checkListDefinition directly because the fixture's definition helper would turn
        // the expected refusal into a test failure.
        auto result = checklists::checkListDefinition(conn(), list, Variant::AllRows, choiceFor(staff.at(0)), texts());
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        // The message writes the date without leading zeros, 2025/10/1, unlike the ISO form used
        // in the tables.
        EXPECT_EQ(
            std::get<Refusal>(result).text,
            QStringLiteral(
                "評価シート『一般職評価シート』には、基準日 2025/10/1 の評価順位の設定（評価入力可・付加テーブル）がありません。"));
    }
    EXPECT_EQ(count(QStringLiteral("HHyou02"), QStringLiteral("評価者 = '前回'")), 1);
}

TEST_F(CheckListsTest, GroupScoreListMarksAScoreOfZeroAndHidesSwitchedOffOrders)
{
    const checklists::ListChoice choice = choiceFor(staff.at(1));
    const report::Document all = run(CheckList::List03, Variant::AllRows, choice);
    const int first = rowWhere(all, QStringLiteral("社員Code"), staff.at(1));
    ASSERT_GE(first, 0);
    EXPECT_EQ(all.rows().value(first, QStringLiteral("評価要素グループ名")).toString(), QStringLiteral("成績"));
    // A group score of 0 is printed as it is, yet its line counts as unregistered.
    EXPECT_EQ(all.rows().value(first, QStringLiteral("１次評価者")).toString(), QStringLiteral("0"));
    EXPECT_EQ(all.rows().value(first, QStringLiteral("備考")).toString(), kUnregistered);
    // The next line is another group of the same evaluatee: no code, and no remark because its
    // score is above 0.
    EXPECT_EQ(all.rows().value(first + 1, QStringLiteral("社員Code")).toString(), QString());
    EXPECT_EQ(all.rows().value(first + 1, QStringLiteral("備考")).toString(), QString());
    // The sample's sheet uses no multi-rater: their columns are hidden, the second evaluator's shows.
    EXPECT_FALSE(visible(all, QStringLiteral("Text7")));
    EXPECT_FALSE(visible(all, QStringLiteral("Label10")));
    EXPECT_TRUE(visible(all, QStringLiteral("Text5")));

    const report::Document flagged = run(CheckList::List03, Variant::Flagged, choice);
    ASSERT_EQ(flagged.rows().recordCount(), 1);
    EXPECT_EQ(flagged.rows().value(0, QStringLiteral("社員Code")).toString(), staff.at(1));

    // A group scored twice by the same order shows its later score, even a lower one.
    const QString groupName = all.rows().value(first + 1, QStringLiteral("評価要素グループ名")).toString();
    const QString groupCode = all.rows().value(first + 1, QStringLiteral("評価要素グループCode")).toString();
    // The present score must be above 1, or the score of 1 added below would not be lower and
    // could not tell the later score from the highest one.
    ASSERT_GT(all.rows().value(first + 1, QStringLiteral("１次評価者")).toInt(), 1);
    // Copies the evaluatee's row of order 02, which prints in the １次評価者 column, with the score
    // replaced by 1. Everything else stays equal, so only the order of the two rows can decide
    // which score is shown.
    conn().execute(
        QStringLiteral("INSERT INTO H評価入力要素グループ得点 (社員Code, 評価者Code, 評価順位, 評価要素グループ,"
                       " 得点, 換算得点, 素点合計, 評価, 評価シート名, 基準日, 評価種別)"
                       " SELECT 社員Code, 評価者Code, 評価順位, 評価要素グループ, 1, 換算得点, 素点合計, 評価,"
                       " 評価シート名, 基準日, 評価種別 FROM H評価入力要素グループ得点"
                       " WHERE 社員Code = ? AND 評価要素グループ = ? AND 評価順位 = '02' AND 基準日 = ?"),
        {staff.at(1), groupCode, db::dates::iso(choice.referenceDate)});
    const report::Document rescored = run(CheckList::List03, Variant::AllRows, choice);
    // The group name is compared first, to make sure that the row index still points to the same
    // line before its score is read.
    EXPECT_EQ(rescored.rows().value(first + 1, QStringLiteral("評価要素グループ名")).toString(), groupName);
    EXPECT_EQ(rescored.rows().value(first + 1, QStringLiteral("１次評価者")).toString(), QStringLiteral("1"));

    // A group without its name row keeps its line with an empty name.
    conn().execute(QStringLiteral("DELETE FROM H評価要素グループ名 WHERE 評価シート = '1' AND Code = '1'"));
    // Group 1 is the one with the score of 0, so the flagged list must still print its single
    // line. An inner join to the group names would lose it.
    const report::Document unnamed = run(CheckList::List03, Variant::Flagged, choice);
    ASSERT_EQ(unnamed.rows().recordCount(), 1);
    EXPECT_EQ(unnamed.rows().value(0, QStringLiteral("評価要素グループ名")).toString(), QString());
}

TEST_F(CheckListsTest, ElementRatingListMarksInvalidWordsAndStarsEmptyOnes)
{
    checklists::ListChoice choice = choiceFor(staff.at(1));
    const report::Document words = run(CheckList::List04, Variant::AllRows, choice);
    const int first = rowWhere(words, QStringLiteral("社員Code"), staff.at(1));
    ASSERT_GE(first, 0);
    // The invalid word stands on the evaluatee's second element line, hence the row after the
    // first. His first line has only valid words and must stay without a remark.
    EXPECT_EQ(words.rows().value(first + 1, QStringLiteral("１次評価者")).toString(), QStringLiteral("Ａ"));
    EXPECT_EQ(words.rows().value(first + 1, QStringLiteral("備考")).toString(), kInvalid);
    EXPECT_EQ(words.rows().value(first, QStringLiteral("備考")).toString(), QString());
    EXPECT_EQ(caption(words, QStringLiteral("Label6")), QStringLiteral("◆正社員／一般職評価シート／定期評価◆"));

    // Showing scores changes what is printed, not what is flagged: the same line is found, but a
    // digit from 1 to 5 takes the place of the word.
    choice.showScores = true;
    const report::Document scores = run(CheckList::List04, Variant::Flagged, choice);
    ASSERT_EQ(scores.rows().recordCount(), 1);
    EXPECT_EQ(scores.rows().value(0, QStringLiteral("社員Code")).toString(), staff.at(1));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[1-5]$"))
                    .match(scores.rows().value(0, QStringLiteral("１次評価者")).toString())
                    .hasMatch());

    // An empty self rating shows "*" in both variants of display.
    const checklists::ListChoice other = choiceFor(staff.at(2));
    for (bool showScores : {false, true}) {
        checklists::ListChoice c = other;
        c.showScores = showScores;
        const report::Document doc = run(CheckList::List04, Variant::AllRows, c);
        const int row = rowWhere(doc, QStringLiteral("社員Code"), staff.at(2));
        ASSERT_GE(row, 0);
        // The empty self rating belongs to the third element, two rows below the evaluatee's first
        // line.
        EXPECT_EQ(doc.rows().value(row + 2, QStringLiteral("自己")).toString(), QStringLiteral("*"));
    }
}

TEST_F(CheckListsTest, ElementRatingListDoesNotReadASelfColumnItHides)
{
    // Gives the evaluatee invalid self ratings, order 01 being the self rating. His other ratings
    // are valid, so whether he is flagged depends on the self column alone.
    conn().execute(
        QStringLiteral(
            "UPDATE H評価入力 SET 評価 = 'Z' WHERE 社員Code = ?1 AND 評価順位 = '01' AND 基準日 = '2025-10-01'"),
        {staff.at(0)});
    const checklists::ListChoice choice = choiceFor(staff.at(0));
    const report::Document flaggedWithSelf = run(CheckList::List04, Variant::Flagged, choice);
    // This first run, with the self rating still switched on, shows that the word Z does get him
    // flagged. Without it, his absence from the second run would prove nothing.
    EXPECT_GE(rowWhere(flaggedWithSelf, QStringLiteral("社員Code"), staff.at(0)), 0);

    conn().execute(QStringLiteral("UPDATE H評価入力可・付加テーブル SET 自己評価 = 0 WHERE 評価シート = '1'"));
    const report::Document flagged = run(CheckList::List04, Variant::Flagged, choice);
    // With the self rating switched off the same stored words remain, but they no longer count,
    // and the column is hidden along with its headings.
    EXPECT_EQ(rowWhere(flagged, QStringLiteral("社員Code"), staff.at(0)), -1);
    EXPECT_FALSE(visible(flagged, QStringLiteral("Text15")));
    EXPECT_FALSE(visible(flagged, QStringLiteral("Label20")));
    EXPECT_FALSE(visible(flagged, QStringLiteral("Label22")));

    // An element without its name row keeps its line with an empty name.
    conn().execute(QStringLiteral("DELETE FROM H評価要素 WHERE 評価シート = '1' AND Code = '2'"));
    const report::Document unnamed = run(CheckList::List04, Variant::Flagged, choiceFor(staff.at(1)));
    // The comparison with a list of one empty string checks two things at once: exactly one line
    // is left, and its name is blank.
    EXPECT_EQ(column(unnamed, QStringLiteral("評価要素名")), QStringList{QString()});
}

TEST_F(CheckListsTest, ListsGoOnWithoutTheScaleWordsOrTheSheetRow)
{
    const checklists::ListChoice choice = choiceFor(staff.at(1));
    // Taken before the words are deleted, as the number that the flagged lines must exceed
    // afterwards.
    const int flaggedBefore = run(CheckList::List04, Variant::Flagged, choice).rows().recordCount();

    // A scale without words: every entered word is invalid, no line is lost.
    conn().execute(QStringLiteral("DELETE FROM H評価1テーブル WHERE 評語タイプ ="
                                  " (SELECT 評価要素別の評価段階 FROM H評価シート名 WHERE Code = '1')"));
    // Counted between the two deletions, so that the last part can show that losing the sheet row
    // costs no line. The deletions cannot change places either, since the first one looks up the
    // scale in the sheet row that the second one removes.
    const int allLines = run(CheckList::List04, Variant::AllRows, choice).rows().recordCount();
    const report::Document noWords = run(CheckList::List04, Variant::Flagged, choice);
    EXPECT_GT(noWords.rows().recordCount(), flaggedBefore);
    // One distinct remark is left over all lines, the check being the same as for list 01: the
    // number removed is the row count minus one.
    EXPECT_EQ(column(noWords, QStringLiteral("備考")).removeDuplicates(), noWords.rows().recordCount() - 1);

    // A sheet missing from the sheet names: both lists still print their lines.
    conn().execute(QStringLiteral("DELETE FROM H評価シート名 WHERE Code = '1'"));
    EXPECT_EQ(run(CheckList::List04, Variant::AllRows, choice).rows().recordCount(), allLines);
    const report::Document groups = run(CheckList::List03, Variant::AllRows, choice);
    EXPECT_GE(rowWhere(groups, QStringLiteral("社員Code"), staff.at(1)), 0);
}

TEST_F(CheckListsTest, ElementRatingListWithoutEvaluateesSaysSoAndEmptiesItsTable)
{
    checklists::ListChoice choice = choiceFor(staff.at(0));
    choice.categoryCode = QStringLiteral("99");
    // buildList is called directly because the absence of a document is the expected result here,
    // and run would report it as a failure.
    EXPECT_FALSE(reports::buildList(conn(), definition(CheckList::List04, Variant::AllRows, choice)));
    // The lines of an earlier run must not remain in the table when the new run finds nobody.
    EXPECT_EQ(count(QStringLiteral("HHyou04")), 0);
}

TEST_F(CheckListsTest, AdjustmentListTakesNamesOfTheDateAndMarksMissingCategories)
{
    // A category row of an earlier date with another name comes first by ID.
    conn().execute(QStringLiteral("UPDATE H調整区分 SET 調整区分 = '旧区分' WHERE 基準日 = '2025-04-01'"));
    const checklists::ListChoice choice = choiceFor(staff.at(2));
    const report::Document all = run(CheckList::List05, Variant::AllRows, choice);
    EXPECT_EQ(
        all.rows().value(rowWhere(all, QStringLiteral("社員Code"), staff.at(2)), QStringLiteral("備考")).toString(),
        kUnregistered);
    // A lookup by code alone would meet the earlier date's row first and print 旧区分, so the absence
    // of that name shows that the date is part of the lookup.
    EXPECT_FALSE(column(all, QStringLiteral("調整区分")).contains(QStringLiteral("旧区分")));
    EXPECT_TRUE(column(all, QStringLiteral("調整区分")).contains(QStringLiteral("一般職")));
    // The column 備考 has two uses. In the full list it holds the group name, or the unregistered
    // mark, under the heading 調整グループ; in the flagged variant its heading is 備考.
    EXPECT_EQ(caption(all, QStringLiteral("Label8")), QStringLiteral("調整グループ"));
    // Without an assignment at the date, no line.
    EXPECT_EQ(rowWhere(all, QStringLiteral("社員Code"), staff.at(3)), -1);

    const report::Document flagged = run(CheckList::List05, Variant::Flagged, choice);
    // Compares the whole column, so the evaluatee without a category has to be the only line of
    // the flagged variant.
    EXPECT_EQ(column(flagged, QStringLiteral("社員Code")), QStringList{staff.at(2)});
    EXPECT_EQ(caption(flagged, QStringLiteral("Label8")), QStringLiteral("備考"));
    EXPECT_FALSE(conn().tableExists(QStringLiteral("HHyou05A")));
}

TEST_F(CheckListsTest, AdjustmentListNamesACategoryAndGroupOfAnotherDate)
{
    // The evaluatee's category and group codes are held by an earlier date only.
    const QString code = staff.at(1);
    conn().execute(QStringLiteral("INSERT INTO H調整区分 (Code, 調整区分, 表示, 基準日, 評価種別)"
                                  " VALUES ('7', '旧区分', 1, '2025-04-01', ?1)"),
                   {evaltest::kTypeKey});
    conn().execute(QStringLiteral("INSERT INTO H調整グループ名 (Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別)"
                                  " VALUES ('1', '旧グループ', 1, '7', '2025-04-01', ?1)"),
                   {evaltest::kTypeKey});
    // The assignment itself is of the reference date; only the names of its codes 7 and 1 belong
    // to the earlier date.
    conn().execute(QStringLiteral("UPDATE H評価シート対応社員 SET 調整区分 = '7', 調整グループ = '1'"
                                  " WHERE 社員Code = ?1 AND 基準日 = '2025-10-01'"),
                   {code});
    const report::Document all = run(CheckList::List05, Variant::AllRows, choiceFor(code));
    const int row = rowWhere(all, QStringLiteral("社員Code"), code);
    ASSERT_GE(row, 0);
    // Names of another date serve when the reference date has none for the code. Where it has one,
    // that name comes first, as the test before this one shows.
    EXPECT_EQ(all.rows().value(row, QStringLiteral("調整区分")).toString(), QStringLiteral("旧区分"));
    EXPECT_EQ(all.rows().value(row, QStringLiteral("備考")).toString(), QStringLiteral("旧グループ"));
}

TEST_F(CheckListsTest, ScaleListJudgesEachSheetAgainstTheChosenScales)
{
    // Built by hand because list 06 goes by adjustment category and the two chosen scales, while
    // choiceFor fills in an employee category and a sheet.
    checklists::ListChoice choice;
    choice.referenceDate = evaltest::kSecondDate;
    choice.typeKey = evaltest::kTypeKey;
    choice.ratingWordType = QStringLiteral("9");
    choice.totalRatingWordType = QStringLiteral("9");
    // The scales stay at 9 in both passes. The sheets of category 1 use them and are judged ○,
    // those of category 3 do not and are judged ×.
    for (const auto& [category, judged] :
         {std::pair{QStringLiteral("1"), QStringLiteral("○")}, std::pair{QStringLiteral("3"), QStringLiteral("×")}}) {
        choice.adjustmentCategoryCode = category;
        const report::Document all = run(CheckList::List06, Variant::AllRows, choice);
        // Asserted because first() below needs at least one entry.
        ASSERT_GT(all.rows().recordCount(), 0);
        EXPECT_EQ(column(all, QStringLiteral("備考")).removeDuplicates(), all.rows().recordCount() - 1);
        EXPECT_EQ(column(all, QStringLiteral("備考")).first(), judged);
        EXPECT_EQ(caption(all, QStringLiteral("Label4")), QStringLiteral("評価段階チェック一覧"));
        const report::Document flagged = run(CheckList::List06, Variant::Flagged, choice);
        // The flagged variant holds the × lines only. All lines of a category share one verdict
        // here, so it has either as many lines as the full list or none.
        EXPECT_EQ(flagged.rows().recordCount(), judged == QStringLiteral("×") ? all.rows().recordCount() : 0);
    }
    const report::Document doc = run(CheckList::List06, Variant::AllRows, choice);
    // The names in the subtitle come from the texts the caller passes in and are not looked up.
    // For list 06 the first two entries of texts() are used as the names of the scales, which is
    // why 正社員 and 一般職評価シート appear in their places.
    EXPECT_EQ(caption(doc, QStringLiteral("Label6")),
              QStringLiteral("◆一般職／定期評価◆  評価要素別 正社員　合計 一般職評価シート"));
    // The working table of list 06 is numbered 14, not 06.
    EXPECT_FALSE(conn().tableExists(QStringLiteral("HHyou14A")));
}

// Lists saved one after another do not take one another's PDF: each list
// and variant proposes a name of its own, the list as the menus name it,
// the button pressed and the subtitle, while its printed title stays.
TEST_F(CheckListsTest, EachListAndVariantNamesItsPdfApart)
{
    checklists::ListChoice scales;
    scales.referenceDate = evaltest::kSecondDate;
    scales.typeKey = evaltest::kTypeKey;
    scales.ratingWordType = QStringLiteral("9");
    scales.totalRatingWordType = QStringLiteral("9");
    scales.adjustmentCategoryCode = QStringLiteral("1");
    QSet<QString> names;
    for (int n = 1; n <= 7; ++n) {
        for (const Variant variant : {Variant::AllRows, Variant::Flagged}) {
            // The cast relies on the enumerators List01 to List07 having the values 1 to 7.
            const auto list = CheckList(n);
            SCOPED_TRACE(n);
            // List 06 needs the scales and the adjustment category; the other lists share the
            // choice of evaluatee 0.
            const report::Heading heading =
                definition(list, variant, list == CheckList::List06 ? scales : choiceFor(staff.at(0))).heading;
            EXPECT_EQ(heading.title, list == CheckList::List06 ? QStringLiteral("評価段階チェック一覧")
                                                               : QStringLiteral("チェック一覧"));
            // A missing subtitle becomes a question mark, which no proposed name is expected to
            // end with, so its absence fails the check as well.
            EXPECT_TRUE(heading.fileName.endsWith(QLatin1Char(' ') + heading.subtitle.value_or(QStringLiteral("?"))))
                << heading.fileName.toStdString();
            names.insert(heading.fileName);
        }
    }
    // Seven lists in two variants make 14 names. The set drops duplicates, so two lists proposing
    // the same name would leave fewer.
    EXPECT_EQ(names.size(), 14);
    EXPECT_EQ(definition(CheckList::List02, Variant::Flagged, choiceFor(staff.at(0))).heading.fileName,
              QStringLiteral("評価者 チェック一覧【未登録】 ◆正社員／一般職評価シート／定期評価◆"));
    EXPECT_EQ(
        definition(CheckList::List06, Variant::Flagged, scales).heading.fileName,
        QStringLiteral("評価段階チェック一覧【判定×】 ◆一般職／定期評価◆  評価要素別 正社員　合計 一般職評価シート"));
}

TEST_F(CheckListsTest, CombiningListJudgesMethodsAndListsAssignmentsWithoutOne)
{
    const checklists::ListChoice choice = choiceFor(staff.at(4));
    const report::Document all = run(CheckList::List07, Variant::AllRows, choice);
    const int empty = rowWhere(all, QStringLiteral("社員Code"), staff.at(4));
    ASSERT_GE(empty, 0);
    // An empty method counts as missing: the remark shows the unregistered mark in place of the
    // combinable methods, and the method column stays blank.
    EXPECT_EQ(all.rows().value(empty, QStringLiteral("備考")).toString(), kUnregistered);
    EXPECT_EQ(all.rows().value(empty, QStringLiteral("結合方法")).toString(), QString());
    const QStringList verdicts = column(all, QStringLiteral("備考"));
    EXPECT_TRUE(verdicts.contains(QStringLiteral("すべての方法")));
    EXPECT_TRUE(column(all, QStringLiteral("判定")).contains(QStringLiteral("○")));
    EXPECT_EQ(caption(all, QStringLiteral("Label8")), QStringLiteral("結合可能な方法"));

    // Evaluatee 5 has the method code 09, which has no name. The flagged variant treats such a
    // code like an empty one, so its lines all share the same remark.
    const report::Document flagged = run(CheckList::List07, Variant::Flagged, choiceFor(staff.at(5)));
    EXPECT_GE(rowWhere(flagged, QStringLiteral("社員Code"), staff.at(5)), 0);
    EXPECT_EQ(column(flagged, QStringLiteral("備考")).removeDuplicates(), flagged.rows().recordCount() - 1);
}

// An employee met twice in the snapshot, with several assignments at the date
// and names given twice for a code: each list takes the employee once, his
// first assignment (lowest ID) among those the list counts, and the first
// name of a code, whatever order the rows were written in.
TEST_F(CheckListsTest, ListsTakeTheFirstAssignmentTheyCountAndTheFirstNameOfACode)
{
    const QString code = staff.at(0);
    const QString date = QStringLiteral("2025-10-01");
    // The copy gets a higher rowid than the original, so it is the later of his two rows.
    conn().execute(QStringLiteral("INSERT INTO IdoChuusyutsuMax2 SELECT * FROM IdoChuusyutsuMax2 WHERE 社員Code = ?1"),
                   {code});
    // His later row holds another position: the lists read his first row.
    const QString position =
        conn()
            .scalar(QStringLiteral("SELECT p.役職 FROM IdoChuusyutsuMax2 AS m INNER JOIN 役職マスタ AS p"
                                   " ON p.Code = m.役職 WHERE m.社員Code = ?1 ORDER BY m.rowid LIMIT 1"),
                    {code})
            .toString();
    // MAX(rowid) picks the copy made above. It gets the lowest position code whose name differs
    // from the one in his first row, so a list that read the wrong row would print a different
    // position.
    conn().execute(QStringLiteral("UPDATE IdoChuusyutsuMax2 SET 役職 = (SELECT MIN(Code) FROM 役職マスタ"
                                  " WHERE 役職 <> ?2) WHERE rowid = (SELECT MAX(rowid) FROM IdoChuusyutsuMax2"
                                  " WHERE 社員Code = ?1)"),
                   {code, position});
    // A sheet without a name whose element scale is unknown.
    conn().execute(QStringLiteral("INSERT INTO H評価シート名 (Code, 評価シート名, 合計の評価段階, 評価要素別の評価段階)"
                                  " VALUES ('5', '', '9', '99')"));
    // Before the employee's own assignment (sheet 1, category 1): an unknown
    // sheet, the sheet without a name, then sheet 2 in category 1, group 2.
    const QString assign = QStringLiteral(
        "INSERT INTO H評価シート対応社員 (ID, 社員Code, 評価シート名, 基準日, 評価種別, 結合方法, 調整区分,"
        " 調整グループ) VALUES (?1, ?2, ?3, ?4, '10', ?5, ?6, '2')");
    // Negative IDs sort before the sample's own assignment although these rows are written later.
    // In the cases below list 01 takes ID -2, lists 05 and 06 take -1 and list 07 takes -3, so
    // each kind of list must land on a different row.
    conn().execute(assign, {-3, code, QStringLiteral("9"), date, QStringLiteral("02"), QStringLiteral("3")});
    conn().execute(assign, {-2, code, QStringLiteral("5"), date, QStringLiteral("01"), QStringLiteral("1")});
    conn().execute(assign, {-1, code, QStringLiteral("2"), date, QStringLiteral("03"), QStringLiteral("1")});
    // Category 1 named first (lowest ID) as 先の区分; group 2 of category 1
    // named again after its first name, and first in another category.
    conn().execute(QStringLiteral("INSERT INTO H調整区分 (ID, Code, 調整区分, 基準日, 評価種別)"
                                  " VALUES (-1, '1', '先の区分', ?1, '10')"),
                   {date});
    const QString group =
        QStringLiteral("INSERT INTO H調整グループ名 (ID, Code, 調整グループ名, 調整区分, 基準日, 評価種別)"
                       " VALUES (?1, '2', ?2, ?3, ?4, '10')");
    // The Null ID lets the table assign the next one, so this name comes after the existing name
    // of the group. The row below has the lowest ID but belongs to category 2. A lookup that
    // ignored either the ID order or the category would not find 営業部門.
    conn().execute(group, {QVariant(), QStringLiteral("後のグループ"), QStringLiteral("1"), date});
    conn().execute(group, {-1, QStringLiteral("別区分のグループ"), QStringLiteral("2"), date});

    // One choice serves all four lists: the employee category for 01, 05 and 07, the adjustment
    // category and both scales for 06.
    checklists::ListChoice choice = choiceFor(code);
    choice.adjustmentCategoryCode = QStringLiteral("1");
    choice.ratingWordType = QStringLiteral("9");
    choice.totalRatingWordType = QStringLiteral("9");
    const QString name =
        conn().scalar(QStringLiteral("SELECT 氏名 FROM 履歴書テーブル WHERE 社員Code = ?1"), {code}).toString();
    const QString supervisorSheet = QStringLiteral("監督職評価シート");
    // Each case names the columns to read and the expected texts in the same order, so the two
    // lists must have the same length.
    const struct {
        CheckList list;
        QStringList columns;
        QStringList line;
    } cases[] = {
        // The first assignment with a known sheet: the sheet without a name.
        {CheckList::List01, {QStringLiteral("評価シート名"), QStringLiteral("役職")}, {kUnregistered, position}},
        // Its element scale is unknown: the next one counts.
        {CheckList::List05,
         {QStringLiteral("評価シート名"), QStringLiteral("調整区分"), QStringLiteral("備考")},
         {supervisorSheet, QStringLiteral("先の区分"), QStringLiteral("営業部門")}},
        {CheckList::List06,
         {QStringLiteral("評価シート名"), QStringLiteral("評語タイプ"), QStringLiteral("評語タイプ2"),
          QStringLiteral("備考")},
         {supervisorSheet, QStringLiteral("A～E（5段階）"), QStringLiteral("A～E（5段階）"), QStringLiteral("○")}},
        // Every assignment counts: the unknown sheet's method.
        {CheckList::List07, {QStringLiteral("結合方法")}, {QStringLiteral("最新の評価")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.list));
        const report::Document doc = run(c.list, Variant::AllRows, choice);
        // Counts the code itself, since rowWhere would find the first of two lines and hide a
        // duplicate caused by the second snapshot row.
        ASSERT_EQ(column(doc, QStringLiteral("社員Code")).count(code), 1);
        const int row = rowWhere(doc, QStringLiteral("社員Code"), code);
        EXPECT_EQ(doc.rows().value(row, QStringLiteral("氏名")).toString(), name);
        QStringList line;
        for (const QString& column : c.columns)
            line << doc.rows().value(row, column).toString();
        EXPECT_EQ(line, c.line);
    }
    // The flagged sheet list marks him by the same first assignment, once.
    const report::Document flagged = run(CheckList::List01, Variant::Flagged, choice);
    EXPECT_EQ(column(flagged, QStringLiteral("社員Code")).count(code), 1);
    // With a name, his sheet is no longer marked.
    conn().execute(QStringLiteral("UPDATE H評価シート名 SET 評価シート名 = '名のあるシート' WHERE Code = '5'"));
    // Giving sheet 5 a name removes the mark without touching the assignment, which shows that the
    // blank name alone had caused it.
    EXPECT_EQ(rowWhere(run(CheckList::List01, Variant::Flagged, choice), QStringLiteral("社員Code"), code), -1);
    // Of category 3 the employee has only the assignment of the unknown sheet.
    choice.adjustmentCategoryCode = QStringLiteral("3");
    // That assignment names sheet 9, which does not exist, so it has no scales to judge and he
    // gets no line.
    EXPECT_EQ(rowWhere(run(CheckList::List06, Variant::AllRows, choice), QStringLiteral("社員Code"), code), -1);
}

// The verdict over the designated dates of the reference date and the
// judgement of the evaluatee's method, for the decided rows of each date
// (sheet/status, the first by ID counting; sheets 71 and 72 share a total
// scale, 73 has another).
TEST_F(CheckListsTest, CombiningListJudgesTheFirstDecidedRowOfEachDesignatedDate)
{
    const QString code = staff.at(0);
    const QString date = QStringLiteral("2025-10-01");
    conn().execute(QStringLiteral("INSERT INTO H評価シート名 (Code, 評価シート名, 合計の評価段階, 評価要素別の評価段階)"
                                  " VALUES ('71', '甲', '9', '9'), ('72', '乙', '9', '9'), ('73', '丙', '5', '5')"));
    // A named method beyond 01 to 03, used below to show that such a method gets an empty
    // judgement while the remark is still worked out.
    conn().execute(QStringLiteral("INSERT INTO H評価データ結合方法 (Code, 結合方法) VALUES ('04', 'その他')"));
    conn().execute(QStringLiteral("DELETE FROM H評価入力計得点＿決定 WHERE 社員Code = ?1"), {code});
    const QStringList at = {QStringLiteral("2024-04-01"), QStringLiteral("2024-10-01"), QStringLiteral("2023-10-01")};
    // The three verdicts name what may be combined: nothing, the total only, or everything. In the
    // cases below method 01 passes only with the widest verdict, method 02 passes when totals may
    // be combined and fails when nothing may, and method 03 passes even with the narrowest.
    const QString none = QStringLiteral("結合なし のみ");
    const QString total = QStringLiteral("合計又は結合なし");
    const QString every = QStringLiteral("すべての方法");
    // A single designated date needs no match with another and gives the widest verdict, even with
    // status 1. With two dates, 71/2 and 71/2 give everything, 71/2 and 72/2 only the total
    // because the sheets differ but share total scale 9, and 71/2 and 73/2 nothing because the
    // scales are 9 and 5. Status 1 on the second date, or a date without a row, also gives
    // nothing.
    const struct {
        std::optional<QStringList> designated; // the designation's dates ("" empty); none without a row
        QList<QStringList> decided;            // per designated date its rows, "sheet/status"
        QString method;
        QVariant judged, remarks; // Null: Null
    } cases[] = {
        {std::nullopt, {}, QStringLiteral("01"), QStringLiteral("×"), none},
        {QStringList{QString()}, {}, QStringLiteral("01"), QVariant(), QVariant()},
        {QStringList{at[0]}, {{QStringLiteral("71/1")}}, QStringLiteral("01"), QStringLiteral("○"), every},
        {QStringList{at[0]}, {{}}, QStringLiteral("03"), QStringLiteral("○"), none},
        {QStringList{at[0], at[1]},
         {{QStringLiteral("71/2")}, {QStringLiteral("71/2")}},
         QStringLiteral("01"),
         QStringLiteral("○"),
         every},
        {QStringList{at[0], at[1]},
         {{QStringLiteral("71/2")}, {QStringLiteral("71/1")}},
         QStringLiteral("02"),
         QStringLiteral("×"),
         none},
        {QStringList{at[0], at[1]},
         {{QStringLiteral("71/2")}, {QStringLiteral("72/2")}},
         QStringLiteral("01"),
         QStringLiteral("×"),
         total},
        {QStringList{at[0], at[1]},
         {{QStringLiteral("71/2")}, {QStringLiteral("72/2")}},
         QStringLiteral("02"),
         QStringLiteral("○"),
         total},
        {QStringList{at[0], at[1]},
         {{QStringLiteral("71/2")}, {QStringLiteral("73/2")}},
         QStringLiteral("02"),
         QStringLiteral("×"),
         none},
        {QStringList{at[0], at[1], at[2]},
         {{QStringLiteral("71/2")}, {QStringLiteral("71/2")}, {QStringLiteral("72/2")}},
         QStringLiteral("02"),
         QStringLiteral("○"),
         total},
        {QStringList{at[0], at[1]}, {{QStringLiteral("71/2")}, {}}, QStringLiteral("03"), QStringLiteral("○"), none},
        {QStringList{at[0]}, {{QStringLiteral("71/2")}}, QStringLiteral("04"), QString(), every},
        // The first row of a date counts; a gap ends the dates.
        {QStringList{at[0], at[1]},
         {{QStringLiteral("71/2"), QStringLiteral("73/2")}, {QStringLiteral("71/2")}},
         QStringLiteral("01"),
         QStringLiteral("○"),
         every},
        {QStringList{at[0], QString(), at[2]},
         {{QStringLiteral("71/1")}, {}, {QStringLiteral("73/2")}},
         QStringLiteral("01"),
         QStringLiteral("○"),
         every},
    };
    for (const auto& c : cases) {
        // Names the failing case by its dates and method, for example "2024-04-01,2024-10-01 02".
        SCOPED_TRACE(((c.designated ? c.designated->join(u',') : QStringLiteral("no designation")) + u' ' + c.method)
                         .toStdString());
        // Both tables are cleared for each case, because the rows of the case before would
        // otherwise count in this one.
        conn().execute(QStringLiteral("DELETE FROM H評価データ結合指定日 WHERE 基準日 = ?1"), {date});
        conn().execute(QStringLiteral("DELETE FROM H評価入力計得点＿決定 WHERE 社員Code = ?1"), {code});
        if (c.designated) {
            // Four variants without a value, which are stored as Null. An empty date in the case
            // leaves its slot unset, so the gap case stores the first date, Null, the third date
            // and Null.
            QVariantList dates(4);
            for (int k = 0; k < c.designated->size(); ++k) {
                if (!c.designated->at(k).isEmpty())
                    dates[k] = c.designated->at(k);
            }
            conn().execute(
                QStringLiteral("INSERT INTO H評価データ結合指定日 (基準日, 基準日1, 基準日2, 基準日3, 基準日4)"
                               " VALUES (?1, ?2, ?3, ?4, ?5)"),
                {date, dates[0], dates[1], dates[2], dates[3]});
            // Rows are written in the order given, so the first one listed for a date gets the
            // lowest ID. In the case with 71/2 and 73/2 on one date, taking 73/2 would set scale 5
            // against 9 and turn the verdict from everything into nothing. A date left empty must
            // have no rows listed.
            for (int k = 0; k < c.decided.size(); ++k) {
                for (const QString& row : c.decided.at(k))
                    conn().execute(
                        QStringLiteral(
                            "INSERT INTO H評価入力計得点＿決定 (社員Code, 基準日, 評価種別, 評価シート名, 確定区分)"
                            " VALUES (?1, ?2, '10', ?3, ?4)"),
                        {code, c.designated->at(k), row.section(u'/', 0, 0), row.section(u'/', 1, 1)});
            }
        }
        // Changes the evaluatee's existing assignment, so the list judges the method of the case
        // on the same line each time.
        conn().execute(
            QStringLiteral("UPDATE H評価シート対応社員 SET 結合方法 = ?1 WHERE 社員Code = ?2 AND 基準日 = ?3"),
            {c.method, code, date});
        const report::Document doc = run(CheckList::List07, Variant::AllRows, choiceFor(code));
        const int row = rowWhere(doc, QStringLiteral("社員Code"), code);
        ASSERT_GE(row, 0);
        // Compared as variants and not as text, so that the Null expected for an empty designation
        // stays distinct from the empty string expected for method 04.
        EXPECT_EQ(doc.rows().value(row, QStringLiteral("判定")), c.judged);
        EXPECT_EQ(doc.rows().value(row, QStringLiteral("備考")), c.remarks);
    }
}

// Lists in code order print codes that read as the same number ("7", "007",
// "07") in the order of the employees' snapshot rows.
TEST_F(CheckListsTest, CodesOfTheSameNumberKeepTheSnapshotsOrder)
{
    checklists::ListChoice choice = choiceFor(staff.at(0));
    // The category with the most employees is taken, since three of them are needed for the three
    // spellings of the number.
    choice.categoryCode = conn()
                              .scalar(QStringLiteral("SELECT 社員区分 FROM IdoChuusyutsuMax2"
                                                     " GROUP BY 社員区分 ORDER BY COUNT(*) DESC LIMIT 1"))
                              .toString();
    // These are the first three codes in the order of the unchanged list, which the renamed codes
    // have to keep.
    const QStringList firstCodes =
        column(run(CheckList::List01, Variant::AllRows, choice), QStringLiteral("社員Code")).mid(0, 3);
    ASSERT_EQ(firstCodes.size(), 3);
    // Sorted as text these would read 007, 07, 7, and backwards 7, 07, 007. The expected order 7,
    // 007, 07 is neither, so it cannot come about by comparing the codes as strings.
    const QStringList renamed{QStringLiteral("7"), QStringLiteral("007"), QStringLiteral("07")};
    // The tables are linked by the employee code, so it has to change in all of them or the
    // employees would lose their names and assignments in the joins.
    for (const QString& table : {QStringLiteral("IdoChuusyutsuMax2"), QStringLiteral("履歴書テーブル"),
                                 QStringLiteral("H評価シート対応社員"), QStringLiteral("H評価入力計得点＿決定")}) {
        for (int k = 0; k < 3; ++k)
            conn().execute(QStringLiteral("UPDATE %1 SET 社員Code = ?1 WHERE 社員Code = ?2").arg(table),
                           {renamed.at(k), firstCodes.at(k)});
    }
    for (CheckList list : {CheckList::List01, CheckList::List05, CheckList::List07}) {
        QStringList order = column(run(list, Variant::AllRows, choice), QStringLiteral("社員Code"));
        // Other employees may stand before or after these three; only their order among themselves
        // is compared.
        order.removeIf([&](const QString& code) { return !renamed.contains(code); });
        // The third employee has no assignment that lists 05 and 07 count.
        EXPECT_EQ(order, renamed.mid(0, list == CheckList::List01 ? 3 : 2)) << int(list);
    }
}

// Each line of a grouped list as its evaluatee, taken from the first line of
// its group, and its key.
QStringList groupedLines(const report::Document& doc, const QString& key)
{
    QStringList lines;
    QString evaluatee;
    for (int row = 0; row < doc.rows().recordCount(); ++row) {
        const QString code = doc.rows().value(row, QStringLiteral("社員Code")).toString();
        // Carries the code on over the blank ones, so each line can be compared together with the
        // evaluatee it belongs to.
        evaluatee = code.isEmpty() ? evaluatee : code;
        lines << evaluatee + u' ' + doc.rows().value(row, key).toString();
    }
    return lines;
}

// Lists 02 to 04 keep the lines of two evaluatees whose codes read as the
// same number ("7", "007") apart, each evaluatee's under its own first line,
// in the order of their snapshot rows, as the lines of other codes.
TEST_F(CheckListsTest, GroupedListsKeepTheLinesOfCodesOfTheSameNumberApart)
{
    const checklists::ListChoice choice = choiceFor(staff.at(0));
    const struct {
        CheckList list;
        QString key;
    } cases[] = {{CheckList::List02, QStringLiteral("評価段階Code")},
                 {CheckList::List03, QStringLiteral("評価要素グループCode")},
                 {CheckList::List04, QStringLiteral("評価要素Code")}};
    // The first four lines hold the codes of the leading evaluatees and blanks for their further
    // lines. The blanks are dropped, and at least two codes must remain.
    QStringList evaluatees =
        column(run(CheckList::List02, Variant::AllRows, choice), QStringLiteral("社員Code")).mid(0, 4);
    evaluatees.removeAll(QString());
    ASSERT_GE(evaluatees.size(), 2);
    const QStringList renamed{QStringLiteral("7"), QStringLiteral("007")};
    // The expected lines are taken before the codes change: the same lines in the same order, with
    // only the evaluatee's code replaced.
    std::map<CheckList, QStringList> expected;
    for (const auto& c : cases) {
        for (QString line : groupedLines(run(c.list, Variant::AllRows, choice), c.key)) {
            // The index is -1 for an evaluatee beyond the ones collected and may be above 1 for a
            // third; only the two to be renamed are kept.
            const qsizetype k = evaluatees.indexOf(line.section(u' ', 0, 0));
            if (k == 0 || k == 1)
                expected[c.list] << line.replace(0, evaluatees.at(k).size(), renamed.at(k));
        }
        // Without this, a list that printed nothing for the two evaluatees both before and after
        // the change would pass.
        ASSERT_FALSE(expected[c.list].isEmpty()) << int(c.list);
    }
    // Besides the snapshot, the names and the assignments, this takes in the tables of evaluators,
    // group scores and element ratings, so that lists 02, 03 and 04 still find their lines under
    // the new codes.
    for (const QString& table : {QStringLiteral("IdoChuusyutsuMax2"), QStringLiteral("履歴書テーブル"),
                                 QStringLiteral("H評価シート対応社員"), QStringLiteral("H評価入力計得点"),
                                 QStringLiteral("H評価入力要素グループ得点"), QStringLiteral("H評価入力")}) {
        for (int k = 0; k < 2; ++k)
            conn().execute(QStringLiteral("UPDATE %1 SET 社員Code = ?1 WHERE 社員Code = ?2").arg(table),
                           {renamed.at(k), evaluatees.at(k)});
    }
    for (const auto& c : cases) {
        QStringList lines = groupedLines(run(c.list, Variant::AllRows, choice), c.key);
        // Filters by the exact spelling, so 7 and 007 stay two evaluatees here as well.
        lines.removeIf([&](const QString& line) { return !renamed.contains(line.section(u' ', 0, 0)); });
        // Equality covers content and order at once: all lines of 7 must come before those of 007.
        // Lines mixed by their common number, or a code missing at the start of the second group,
        // would make the lists differ.
        EXPECT_EQ(lines, expected[c.list]) << int(c.list);
    }
}

} // namespace

// The confirmation of the largest adjustment category of a reference date:
// the restricted distribution, "確定(&U)" of every listed row and 【確定】 of the
// date, each beside the same writes in plain SQL; and the two lists of the
// confirmation form, by code and by score, and the rank shares, each from
// the click as the handler runs it.

#include "bench/EvaluationSnapshot.h"
#include "bench/Waits.h"
#include "common/Context.h"
#include "evaluation/adjustment/ConfirmationStore.h"
#include "evaluation/adjustment/Distribution.h"
#include "evaluation/workflow/NamedPostings.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "platform/base/Format.h"
#include "platform/ui/Form.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTableView>
#include <QTableWidget>

#include <map>
#include <memory>

namespace {

const QDate kDate(2025, 10, 1);
// The text form of kDate for the SQL below; the store, the snapshot and the form get the QDate.
// Both must name the same day, or the two sides work on different rows.
const QString kIso = QStringLiteral("2025-10-01");
// Written into 評価種別 of the records of results by both sides; the other measurements do not depend
// on it.
const QString kKey = QStringLiteral("10");

// The category with the most evaluatees and its total scale.
struct Category {
    QString code;
    // Code of the rating scale for totals; its words and limits are read from H評価2テーブル.
    QString scale;
};

// Found anew by nearly every step instead of being passed along. The preparations and plain writes
// change rating columns but neither 調整区分 nor the number of decided rows, so the answer stays the
// same between them. The scale is not part of the GROUP BY and is taken from the group, which
// presumes that the category's sheets share one total scale.
Category largest(db::CompanyConnection& conn)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT d.調整区分, s.合計の評価段階 FROM H評価入力計得点＿決定 d"
                                                 " JOIN H評価シート名 s ON s.Code = d.評価シート名 WHERE d.基準日 = ?"
                                                 " GROUP BY d.調整区分 ORDER BY COUNT(*) DESC LIMIT 1"),
                                  {kIso});
    return {rs.value(0, 0).toString(), rs.value(0, 1).toString()};
}

// ---- Restricted distribution ---------------------------------------------------

void clearProvisional(db::CompanyConnection& conn)
{
    // The snapshot has to come first, as largest() reads its rows. Emptying 合計評価 afterwards makes
    // sure that the result compared is the work of the run and not a value left from before.
    bench::evaluationSnapshot(conn, kDate);
    conn.execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 合計評価 = NULL WHERE 基準日 = ? AND 調整区分 = ?"),
                 {kIso, largest(conn).code});
}

void programDistribution(db::CompanyConnection& conn)
{
    const Category category = largest(conn);
    adjustment::ConfirmationStore(conn, kDate).distribute(category.code, category.scale);
}

void plainDistribution(db::CompanyConnection& conn)
{
    // The words come from the program's own scaleWords, the limits from the table in Code order.
    // They are paired by position, so both must list the ranks in the same sequence.
    const Category category = largest(conn);
    const QStringList words = adjustment::scaleWords(category.scale);
    db::inTransaction(conn, [&] {
        // Counts the whole category, the same rows that ROW_NUMBER numbers below, so places run
        // from 1 to n.
        const int n =
            conn.scalar(QStringLiteral("SELECT COUNT(*) FROM H評価入力計得点＿決定 WHERE 基準日 = ? AND 調整区分 = ?"),
                        {kIso, category.code})
                .toInt();
        db::Recordset ranks = conn.query(QStringLiteral("SELECT 累積 FROM H評価2テーブル WHERE 評語タイプ = ?"
                                                        " ORDER BY CAST(Code AS INTEGER)"),
                                         {category.scale});
        // Each rank becomes a WHEN with the last place it covers, its cumulative percentage of n
        // rounded. With n = 37 and cumulative 10 and 30 the limits are 4 and 11: places 1 to 4 get
        // the first word, 5 to 11 the second. The first match wins, so the limits must rise. By
        // default nearbyint rounds a half to the even number, 2.5 to 2.
        QString cases;
        for (int k = 0; k < words.size(); ++k)
            cases += QStringLiteral(" WHEN place <= %1 THEN '%2'")
                         .arg(int(std::nearbyint(ranks.value(k, 0).toDouble() * n / 100.0)))
                         .arg(words[k]);
        // Employee code and ID break ties in the score, so every row has a place of its own and
        // the outcome is repeatable. Two equal scores can therefore fall on either side of a
        // limit. A place beyond the last limit would get NULL, which a final cumulative of 100
        // prevents.
        conn.execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 合計評価 = (SELECT CASE%1 END FROM"
                                    " (SELECT ID, ROW_NUMBER() OVER (ORDER BY CAST(調整後得点 AS REAL) DESC,"
                                    " CAST(社員Code AS INTEGER), ID) AS place FROM H評価入力計得点＿決定"
                                    " WHERE 基準日 = ?1 AND 調整区分 = ?2) AS r WHERE r.ID = H評価入力計得点＿決定.ID)"
                                    " WHERE 基準日 = ?1 AND 調整区分 = ?2")
                         .arg(cases),
                     {kIso, category.code});
    });
}

// Every row of the category, as written.
QString categoryRows(db::CompanyConnection& conn)
{
    // Serves both the distribution and 確定(&U), and is limited to the one category that they write.
    return bench::tableChecksum(conn, QStringLiteral("H評価入力計得点＿決定"), true,
                                QStringLiteral("WHERE 基準日 = ? AND 調整区分 = ?"), {kIso, largest(conn).code});
}

// The order of the entries matters: name, preparation, the program's write, the plain write, and
// the reading of the result by which the two are compared.
const bench::Registration distribution({QStringLiteral("制限分布（最大の調整区分）"), clearProvisional,
                                        programDistribution, plainDistribution, categoryRows});

// ---- "確定(&U)": the final rating of every listed row -------------------------

// The list as the form holds it when 確定(&U) is pressed: its category and
// scale, the rows' IDs and the words chosen.
struct Listed {
    Category category;
    // Runs parallel to words: the word at position i belongs to the ID at position i, so the two
    // must be filled together.
    std::vector<qint64> ids;
    QStringList words;
};
// Shared state, because the registered functions receive nothing but the connection. prepareFinals
// fills it and both programFinals and plainFinals read it, so neither may run without the
// preparation.
Listed listed;

// Puts the rows back to having no final rating, then reads the list as the store offers it and
// keeps its IDs and starting words.
void prepareFinals(db::CompanyConnection& conn)
{
    bench::evaluationSnapshot(conn, kDate);
    const Category category = largest(conn);
    // Must run before the rows are read: the starting words are to come from rows without a final
    // rating, not from the finals of an earlier run.
    conn.execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = NULL WHERE 基準日 = ? AND 調整区分 = ?"),
                 {kIso, category.code});
    // Starts with empty lists. The loop below only appends, so without this a second preparation
    // would list every row twice.
    listed = {category, {}, {}};
    // The variant needs a name of its own: the loop runs over a reference into it, and with a
    // temporary that reference could dangle. If the store returns another alternative than the
    // rows, std::get throws and the preparation stops.
    const auto rows = adjustment::ConfirmationStore(conn, kDate).rows({category.code});
    for (const adjustment::ConfirmationRow& row : std::get<std::vector<adjustment::ConfirmationRow>>(rows)) {
        listed.ids.push_back(row.id);
        listed.words << row.startingWord();
    }
}

// Takes category and scale from the prepared list, so no query for the largest category is added
// to the save.
void programFinals(db::CompanyConnection& conn)
{
    adjustment::ConfirmationStore(conn, kDate)
        .saveFinals(listed.category.code, listed.category.scale, listed.ids, listed.words);
}

// The list's words are the user's input: whatever they are, the rows listed
// with each word are written by one statement, their IDs bound as a JSON
// array. (Copying 合計評価 would give the same rows here only because the
// bench keeps the words the list offers; it is not a way to save a choice.)
void plainFinals(db::CompanyConnection& conn)
{
    // Groups the rows by word, so there are as many statements as different words, not as rows.
    // IDs 11, 12 and 15 with the words A, B and A give A the list 11, 15 and B the list 12. Rows
    // with an empty word form a group as well and get the empty text.
    std::map<QString, QStringList> idsByWord;
    for (size_t i = 0; i < listed.ids.size(); ++i)
        idsByWord[listed.words[qsizetype(i)]] << QString::number(listed.ids[i]);
    // One transaction for all words, so a failure cannot leave part of the list saved. The IDs are
    // plain numbers, which is why joining them with commas in brackets, as in [11,15], is already
    // valid JSON.
    db::inTransaction(conn, [&] {
        for (const auto& [word, ids] : idsByWord)
            conn.execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = ?1"
                                        " WHERE ID IN (SELECT value FROM json_each(?2))"),
                         {word, QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']')});
    });
}

const bench::Registration finals({QStringLiteral("確定(&U)（最大の調整区分）"), prepareFinals, programFinals,
                                  plainFinals, categoryRows});

// ---- 【確定】: the record of results of the date ---------------------------------

void prepareRecord(db::CompanyConnection& conn)
{
    // Gives every decided row of the date a final rating, since a single blank one would make the
    // refusal test stop the confirmation. The provisional word is used, and 'C' where that is NULL
    // or empty.
    conn.execute(QStringLiteral("UPDATE H評価入力計得点＿決定 SET 最終評価 = COALESCE(NULLIF(合計評価, ''), 'C')"
                                " WHERE 基準日 = ?"),
                 {kIso});
    // Removes the date's earlier records, so the result read afterwards can only come from the
    // run.
    conn.execute(QStringLiteral("DELETE FROM Ｈ評価実績 WHERE 基準日 = ?"), {kIso});
}

void programRecord(db::CompanyConnection& conn)
{
    adjustment::ConfirmationStore(conn, kDate).confirmAll(kKey);
}

// The same refusal test first: no row of the date without a final rating.
void plainRecord(db::CompanyConnection& conn)
{
    db::inTransaction(conn, [&] {
        // The test counts NULL and empty text alike, over all categories of the date. The return
        // leaves the lambda before the delete, so on a refusal the records already there stay.
        if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM H評価入力計得点＿決定 WHERE 基準日 = ?"
                                       " AND COALESCE(最終評価, '') = ''"),
                        {kIso})
                .toInt() != 0)
            return;
        // Together with the insert this replaces the date's records, so confirming twice does not
        // double them.
        conn.execute(QStringLiteral("DELETE FROM Ｈ評価実績 WHERE 基準日 = ?"), {kIso});
        // The cast sorts codes as numbers, 9 before 10, and the ID settles rows of the same
        // employee, which gives the records a fixed order of insertion.
        conn.execute(
            QStringLiteral("INSERT INTO Ｈ評価実績 (基準日, 社員Code, 評価種別, 最終評価) SELECT 基準日, 社員Code,"
                           " ?2, 最終評価 FROM H評価入力計得点＿決定 WHERE 基準日 = ?1"
                           " ORDER BY CAST(社員Code AS INTEGER), ID"),
            {kIso, kKey});
    });
}

QString recordResult(db::CompanyConnection& conn)
{
    return bench::tableChecksum(conn, QStringLiteral("Ｈ評価実績"), true, QStringLiteral("WHERE 基準日 = ?"), {kIso});
}

const bench::Registration record({QStringLiteral("【確定】（基準日の全員）"), prepareRecord, programRecord, plainRecord,
                                  recordResult});

// ---- The lists of the confirmation form ------------------------------------

const QString kCheckListSite = QStringLiteral("evaluation/adjustment/frmHKettei02.cpp:frmHKettei02::printCheckList");
const QString kRankSharesSite = QStringLiteral("evaluation/adjustment/frmHKettei02.cpp:frmHKettei02::printRankShares");

// The state the form's buttons find: the snapshot and the named postings of
// the category, which the form built when it listed the category.
void listedCategory(db::CompanyConnection& conn)
{
    // The postings are built for the category that largest() finds, so the snapshot must be in
    // place first. plainCheckList joins IdoChuusyutsuMax3 without filling it and depends on this
    // step.
    bench::evaluationSnapshot(conn, kDate);
    workflow::buildNamedPostings(conn, {kDate, workflow::PostingsSource::AdjustmentCategory, largest(conn).code});
}

// Fills HHyou09 in score order in both cases; byCode changes only how the table is read back.
db::Recordset plainCheckList(db::CompanyConnection& conn, bool byCode)
{
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM HHyou09"));
        // Postings are matched by employee and sheet, since an employee can have one for each
        // sheet. The LEFT JOINs keep a decided row without a posting: its name then comes from
        // 履歴書テーブル, or stays empty, and department and position are empty.
        conn.execute(
            QStringLiteral(
                "INSERT INTO HHyou09 (社員Code, 氏名, 所属, 役職, 評価点, 仮評価, 最終評価)"
                " SELECT d.社員Code, COALESCE(m.氏名, r.氏名, ''), COALESCE(m.所属大名, ''),"
                " COALESCE(m.役職名, ''), d.調整後得点, COALESCE(d.合計評価, ''), COALESCE(d.最終評価, '')"
                " FROM H評価入力計得点＿決定 AS d"
                " LEFT JOIN IdoChuusyutsuMax3 AS m ON m.社員Code = d.社員Code AND m.評価シート = d.評価シート名"
                " LEFT JOIN 履歴書テーブル AS r ON r.社員Code = d.社員Code"
                " WHERE d.基準日 = ?1 AND d.調整区分 = ?2"
                " ORDER BY CAST(d.調整後得点 AS REAL) DESC, CAST(d.社員Code AS INTEGER), d.ID"),
            {kIso, largest(conn).code});
    });
    // Codes and scores are cast so that they sort as numbers, not as text; the ID decides what is
    // still equal.
    return conn.query(QStringLiteral("SELECT * FROM HHyou09 ORDER BY ") +
                      (byCode ? QStringLiteral("CAST(社員Code AS INTEGER), ID")
                              : QStringLiteral("CAST(評価点 AS REAL) DESC, CAST(社員Code AS INTEGER), ID")));
}

// The head count of each final word in one grouped read, the shares beside
// the set distribution of the scale.
db::Recordset plainRankShares(db::CompanyConnection& conn)
{
    const Category category = largest(conn);
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM HHyou10"));
        // GROUP BY 1 refers to the first result column, after COALESCE, so NULL and empty ratings
        // are counted as one group.
        const db::Recordset counts =
            conn.query(QStringLiteral("SELECT COALESCE(最終評価, ''), COUNT(*) FROM H評価入力計得点＿決定"
                                      " WHERE 基準日 = ?1 AND 調整区分 = ?2 GROUP BY 1"),
                       {kIso, category.code});
        std::map<QString, int> byWord;
        // Adds up every group, the rows without a final rating included, so the shares are parts
        // of the whole category.
        int n = 0;
        for (int i = 0; i < counts.recordCount(); ++i) {
            byWord[counts.value(i, 0).toString()] = counts.value(i, 1).toInt();
            n += counts.value(i, 1).toInt();
        }
        const db::Recordset ranks = conn.query(QStringLiteral("SELECT 評語, 割合, 累積 FROM H評価2テーブル"
                                                              " WHERE 評語タイプ = ? ORDER BY CAST(Code AS INTEGER)"),
                                               {category.scale});
        double cumulative = 0;
        for (int i = 0; i < ranks.recordCount(); ++i) {
            const QString word = ranks.value(i, 0).toString();
            // The unrated rows are counted under the empty text. A scale line with an empty word
            // must not pick them up, so it is set to 0; a word nobody received also gives 0, as
            // the map creates it so.
            const int k = word.isEmpty() ? 0 : byWord[word];
            // The test for 0 also covers an empty category: n is then 0, but so is every k, and
            // the division is not reached.
            const double share = k == 0 ? 0.0 : adjustment::roundShare(double(k) / n * 100);
            // Sums the rounded shares, and the last line is set to 100 so that no rounding
            // remainder is printed. Three shares of 33.3 would otherwise end at 99.9.
            cumulative = i == ranks.recordCount() - 1 ? 100.0 : adjustment::roundShare(cumulative + share);
            conn.execute(QStringLiteral("INSERT INTO HHyou10 (評価, 人数, 占有率, 累積, 制限分布範囲, 制限分布累積)"
                                        " VALUES (?, ?, ?, ?, ?, ?)"),
                         {word, k, share, cumulative, ranks.value(i, 1), ranks.value(i, 2)});
        }
    });
    // The lines were inserted in the order of the scale, so the ID brings them back in that order.
    return conn.query(QStringLiteral("SELECT * FROM HHyou10 ORDER BY ID"));
}

const bool listsRegistered = [] {
    // One entry for each print order. Both lambdas copy byCode, as the loop variable no longer
    // exists when they are called.
    for (bool byCode : {true, false})
        bench::addList({byCode ? QStringLiteral("確定処理チェック一覧（社員Code順・最大の調整区分）")
                               : QStringLiteral("確定処理チェック一覧（得点順・最大の調整区分）"),
                        kCheckListSite, listedCategory,
                        [byCode](db::CompanyConnection& conn) {
                            const Category category = largest(conn);
                            reports::runList(nullptr, conn,
                                             adjustment::ConfirmationStore(conn, kDate)
                                                 .checkList({category.code}, byCode, QStringLiteral("一般職"), true));
                        },
                        [byCode](db::CompanyConnection& conn) { return plainCheckList(conn, byCode); }});
    // Shares the preparation of the check lists, so the program finds the state the form would
    // have left, although the plain version reads only the decided rows and the scale.
    bench::addList({QStringLiteral("評価ランク別割合（最大の調整区分）"), kRankSharesSite, listedCategory,
                    [](db::CompanyConnection& conn) {
                        const Category category = largest(conn);
                        reports::runList(
                            nullptr, conn,
                            adjustment::ConfirmationStore(conn, kDate)
                                .rankShares({category.code}, category.scale, QStringLiteral("一般職"), true));
                    },
                    plainRankShares});
    return true;
}();

// ---- The confirmation form's list --------------------------------------------

// The form opened for the largest category, as 指定 of the category choice
// opens it, until it is shown with its list painted; beside the same rows by
// plain statements (the named postings of the category, then the list)
// shown in a plain table.
QString g_shownList;

// Reduces a table to its row count and the first 16 hexadecimal digits of a hash over the display
// text of all cells. Tabs and line breaks keep neighbouring cells apart, and row order counts.
// Colours or alignment do not, so the form's table and a plain table can be compared.
QString listedRows(const QAbstractItemModel& table)
{
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << table.index(r, c).data().toString();
        rows << cells.join(u'\t');
    }
    return QStringLiteral("%1 rows, %2")
        .arg(rows.size())
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1).toHex().left(16)));
}

// Opens the form through the global context, as the program passes its choice, and leaves the text
// of its list in g_shownList.
void programConfirmationForm(db::CompanyConnection& conn)
{
    const Category category = largest(conn);
    // The context must be complete before the form is created, since the form is given no category
    // as an argument.
    context::EvaluationContext& evaluation = context::current().evaluation;
    evaluation.referenceDate = kDate;
    evaluation.confirmationMode = context::ConfirmationMode::Normal;
    evaluation.adjustmentCategoryCode = category.code;
    evaluation.adjustmentCategoryName = QStringLiteral("一般職");
    evaluation.ratingWordType = category.scale;
    evaluation.restrictedDistribution = true;
    std::unique_ptr<ui::Form> window(forms::create(QString::fromLatin1(forms::name::frmHKettei02), nullptr));
    window->show();
    // Renders the window at once, so that layout and painting belong to the measured time and do
    // not wait for the event loop.
    window->grab();
    // Stops the clock before the cells are read back; hashing the list is part of the comparison,
    // not of opening the form.
    bench::endTiming();
    // Takes a QTableView found below the form, so the form must own one, and its list has to be
    // the one found.
    g_shownList = listedRows(*window->findChild<QTableView*>()->model());
}

// Does the same work with plain means: fill the named postings, read the list, show it in a
// QTableWidget with the cell texts the form shows.
void plainConfirmationForm(db::CompanyConnection& conn)
{
    const Category category = largest(conn);
    db::inTransaction(conn, [&] {
        // Empties the whole table, not just this category. Old postings of the same employee and
        // sheet would match in the join below and repeat lines of the list.
        conn.execute(QStringLiteral("DELETE FROM IdoChuusyutsuMax3"));
        // DISTINCT leaves one posting for each pair of employee and sheet, so the later join finds
        // at most one partner if IdoChuusyutsuMax2 holds an employee once. Department and position
        // names missing there are taken from their masters.
        conn.execute(
            QStringLiteral(
                "INSERT INTO IdoChuusyutsuMax3 (社員Code, MAXIdoubi, 社員区分, 所属大, 所属小, 役職, 職種, コース, 年齢,"
                " 勤続年数, 等級, 号俸, 評語, 社員区分名, 所属大名, 所属小名, 役職名, 職種名, コース名, 評価シート, 氏名)"
                " SELECT p.社員Code, p.MAXIdoubi, p.社員区分, p.所属大, p.所属小, p.役職, p.職種, p.コース, p.年齢,"
                " p.勤続年数, p.等級, p.号俸, p.評語, p.社員区分名,"
                " COALESCE(p.所属大名, (SELECT x.所属大 FROM 所属大マスタ x WHERE x.Code = p.所属大)), p.所属小名,"
                " COALESCE(p.役職名, (SELECT x.役職 FROM 役職マスタ x WHERE x.Code = p.役職)), p.職種名, p.コース名,"
                " s.評価シート名, r.氏名"
                " FROM (SELECT DISTINCT 社員Code, 評価シート名 FROM H評価入力計得点＿決定 WHERE 基準日 = ?1"
                " AND 調整区分 = ?2) s JOIN IdoChuusyutsuMax2 p ON p.社員Code = s.社員Code"
                " LEFT JOIN 履歴書テーブル r ON r.社員Code = p.社員Code"
                " ORDER BY CAST(s.社員Code AS INTEGER), s.評価シート名"),
            {kIso, category.code});
    });
    const db::Recordset rows = conn.query(
        QStringLiteral(
            "SELECT COALESCE(m.氏名, r.氏名, ''), d.社員Code, COALESCE(m.所属大名, ''), COALESCE(m.役職名, ''),"
            " d.調整後得点, COALESCE(d.合計評価, ''), COALESCE(d.最終評価, '')"
            " FROM H評価入力計得点＿決定 AS d"
            " LEFT JOIN IdoChuusyutsuMax3 AS m ON m.社員Code = d.社員Code AND m.評価シート = d.評価シート名"
            " LEFT JOIN 履歴書テーブル AS r ON r.社員Code = d.社員Code"
            " WHERE d.基準日 = ?1 AND d.調整区分 = ?2"
            " ORDER BY CAST(d.調整後得点 AS REAL) DESC, CAST(d.社員Code AS INTEGER), d.ID"),
        {kIso, category.code});
    // The words the scale allows; the last column shows a rating only if it is among them.
    const db::Recordset scale = conn.query(
        QStringLiteral("SELECT 評語 FROM H評価2テーブル WHERE 評語タイプ = ? ORDER BY CAST(Code AS INTEGER)"),
        {category.scale});
    QStringList words;
    for (int i = 0; i < scale.recordCount(); ++i)
        words << scale.value(i, 0).toString();
    QTableWidget table(rows.recordCount(), 7);
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < 4; ++c)
            table.setItem(r, c, new QTableWidgetItem(rows.value(r, c).toString()));
        // The score is put in as formatted text, because listedRows compares what is displayed and
        // not the number behind it.
        table.setItem(
            r, 4, new QTableWidgetItem(text::formatNumber(rows.value(r, 4).toDouble(), QStringLiteral("##,##0.00"))));
        table.setItem(r, 5, new QTableWidgetItem(rows.value(r, 5).toString()));
        // The final rating wins, and the provisional one stands in while it is empty: no final and
        // a provisional 'B' shows 'B'. A word the scale does not contain leaves the cell empty.
        const QString word =
            rows.value(r, 6).toString().isEmpty() ? rows.value(r, 5).toString() : rows.value(r, 6).toString();
        table.setItem(r, 6, new QTableWidgetItem(words.contains(word) ? word : QString()));
    }
    // Shown, painted and timed in the same sequence as the form, so both measurements end at the
    // same point.
    table.show();
    table.grab();
    bench::endTiming();
    g_shownList = listedRows(*table.model());
}

const bench::Registration confirmationForm(
    {QStringLiteral("確定処理の一覧（最大の調整区分を開く）"),
     [](db::CompanyConnection& conn) {
         // Needed before the run, which creates the form by its name.
         bench::registerProgramForms();
         bench::evaluationSnapshot(conn, kDate);
         // Comes after the snapshot because it changes the snapshot's rows: each gets a final
         // rating, so the last column of the list is filled from that. The result of this entry is
         // the text kept in g_shownList, as what counts here is the screen and not a table.
         prepareRecord(conn);
     },
     programConfirmationForm, plainConfirmationForm, [](db::CompanyConnection&) { return g_shownList; },
     bench::Kind::Operation, QStringLiteral("evaluation/adjustment/frmHKettei02.cpp:frmHKettei02::load")});

} // namespace

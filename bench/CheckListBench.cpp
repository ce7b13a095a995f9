// Check lists 01 to 07 in both variants (【全員】 and the flagged rows alone),
// list 04 also with scores in place of rating words, each from the click of
// the check list form as the handler runs it: the list's definition with its
// order switches, then the list runner. The choices are the largest employee
// category of the snapshot, the general-staff sheet ("1"), its adjustment
// category ("1") and its scales. The baselines are plain statements that know
// the sheet's orders ("01" to "04"): a lasting work table (HHyou02 to HHyou04)
// is filled and read back as the program does; a list that the program
// builds in a table of the run is read by one SELECT.

#include "bench/EvaluationSnapshot.h"
#include "bench/Waits.h"
#include "evaluation/checklists/CheckListFills.h"
#include "evaluation/checklists/CheckLists.h"

namespace {

using checklists::CheckList;
using checklists::Variant;

// Handed to the snapshot and to the program's choice. The baselines compare the stored dates as
// text and bind kIso instead, so the two constants must name the same day.
const QDate kDate(2025, 10, 1);
const QString kIso = QStringLiteral("2025-10-01");
// Both sides use this type: the program gets it as typeKey, the baselines bind it as ?3 against
// 評価種別.
const QString kKey = QStringLiteral("10");
// The join text in kEvaluatees holds the sheet code as a literal '1', so a change here must be
// made there too. Otherwise lists 02 to 04 would be compared across two different sheets.
const QString kSheet = QStringLiteral("1");
// In the baselines only plainScales binds this, as its ?1, where the other statements bind the
// employee category.
const QString kAdjustmentCategory = QStringLiteral("1");
const QString kScale = QStringLiteral("9"); // the element and total scale of sheet "1"
const QString kSite = QStringLiteral("evaluation/checklists/frmHCheckhyouSub.cpp:frmHCheckhyouSub::run");

// Both sides ask for the category here instead of naming a code, so they stay on the same group of
// employees whatever the snapshot holds.
QString largestCategory(db::CompanyConnection& conn)
{
    return conn
        .scalar(
            QStringLiteral("SELECT 社員区分 FROM IdoChuusyutsuMax2 GROUP BY 社員区分 ORDER BY COUNT(*) DESC LIMIT 1"))
        .toString();
}

// One list of the form: which, its variant, and the display option of list 04.
struct Choice {
    CheckList list;
    Variant variant;
    // The registration sets this for list 04 alone; the other lists keep the default.
    bool scores = false;
};

// Translates a Choice into the form's fields. List 06 is chosen by adjustment category and scales,
// the other lists by employee category and sheet, so each kind leaves the other kind's codes null.
checklists::ListChoice listChoice(db::CompanyConnection& conn, const Choice& choice)
{
    checklists::ListChoice c;
    c.referenceDate = kDate;
    c.typeKey = kKey;
    // The conditional also spares list 06 the category query, which its rows do not depend on.
    c.categoryCode = choice.list == CheckList::List06 ? QString() : largestCategory(conn);
    c.sheetCode = choice.list == CheckList::List06 ? QString() : kSheet;
    c.multiRaters = true; // the input and adjustment road
    c.showScores = choice.scores;
    c.adjustmentCategoryCode = kAdjustmentCategory;
    // The same scale goes in as element scale and as total scale, which matches plainScales: it
    // compares both columns of the sheet with one ?5.
    c.ratingWordType = choice.list == CheckList::List06 ? kScale : QString();
    c.totalRatingWordType = choice.list == CheckList::List06 ? kScale : QString();
    return c;
}

// The path being measured: build the definition from the choice, then run it. The texts in braces
// are fixed names that accompany the codes and are not looked up in the snapshot.
void openList(db::CompanyConnection& conn, const Choice& choice)
{
    auto definition = checklists::checkListDefinition(conn, choice.list, choice.variant, listChoice(conn, choice),
                                                      {QStringLiteral("一般職"), QStringLiteral("一般職評価シート"),
                                                       QStringLiteral("定期"), QStringLiteral("一般職")});
    // The result is a variant, and any alternative but a ListDefinition means that there is no
    // list to run. Throwing here ends the run with a clear message before std::get is reached.
    if (!std::holds_alternative<reports::ListDefinition>(definition))
        throw db::DbError(QStringLiteral("the list was refused"));
    reports::runList(nullptr, conn, std::get<reports::ListDefinition>(definition));
}

// ---- Baselines --------------------------------------------------------------

const QString kUnregistered = checklists::kUnregistered;

// The evaluatees of the category on sheet "1" (?1 category, ?2 date, ?3 type).
const QString kEvaluatees =
    QStringLiteral(" FROM (IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code)"
                   " INNER JOIN H評価シート対応社員 AS a ON r.社員Code = a.社員Code"
                   " AND a.評価シート名 = '1' AND a.基準日 = ?2 AND a.評価種別 = ?3");

// A lasting work table filled by one statement, its code and name left on
// each evaluatee's first line only, and read back in print order.
db::Recordset plainLines(db::CompanyConnection& conn, const QString& table, const QString& insert)
{
    // Emptying, filling and blanking form one transaction, so a failing insert does not leave the
    // table half prepared.
    db::inTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM ") + table);
        // The three values are bound as ?1 category, ?2 date and ?3 type, so each insert text
        // passed in must use exactly this numbering.
        conn.execute(insert, {largestCategory(conn), kIso, kKey});
        conn.execute(QStringLiteral("UPDATE %1 SET 社員Code = NULL, 氏名 = NULL"
                                    " WHERE ID NOT IN (SELECT MIN(ID) FROM %1 GROUP BY 社員Code)")
                         .arg(table));
    });
    // After the blanking the employee code can no longer sort the lines; the ID is what still
    // carries the print order.
    return conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY ID").arg(table));
}

// List 02, one line for each evaluatee and evaluation order '02' to '04'. The evaluator is sought
// in IdoChuusyutsuMax2 first and in 履歴書テーブル only through that row, so a person found in the second
// table alone still shows as 【未登録】. Order '03' with a known evaluator 12 prints as ２次評価 and "12 "
// followed by the name.
db::Recordset plainEvaluators(db::CompanyConnection& conn, Variant variant)
{
    // kEvaluatees starts at FROM, so the select list must stand before it and further joins after
    // it. The flagged condition is an AND on the WHERE clause and therefore has to come between
    // that clause and ORDER BY.
    return plainLines(
        conn, QStringLiteral("HHyou02"),
        QStringLiteral(
            "INSERT INTO HHyou02 (社員Code, 氏名, 評価段階, 所属, 役職, 評価者, 評価段階Code)"
            " SELECT a.社員Code, r.氏名, CASE t.評価順位 WHEN '02' THEN '１次評価' WHEN '03' THEN '２次評価' ELSE '３次評価' END,"
            " COALESCE(d.所属大, ''), COALESCE(p.役職, ''),"
            " CASE WHEN r2.社員Code IS NULL THEN '【未登録】' ELSE r2.社員Code || ' ' || r2.氏名 END, t.評価順位") +
            kEvaluatees +
            QStringLiteral(
                " INNER JOIN H評価入力計得点 AS t ON t.社員Code = a.社員Code AND t.基準日 = ?2 AND t.評価種別 = ?3"
                " AND t.評価順位 IN ('02', '03', '04')"
                " LEFT JOIN IdoChuusyutsuMax2 AS m2 ON m2.社員Code = t.評価者Code"
                " LEFT JOIN 所属大マスタ AS d ON d.Code = m2.所属大 LEFT JOIN 役職マスタ AS p ON p.Code = m2.役職"
                " LEFT JOIN 履歴書テーブル AS r2 ON r2.社員Code = m2.社員Code"
                " WHERE m.社員区分 = ?1") +
            (variant == Variant::Flagged ? QStringLiteral(" AND r2.社員Code IS NULL") : QString()) +
            QStringLiteral(" ORDER BY CAST(a.社員Code AS INTEGER), t.評価順位"));
}

// List 03, one line for each evaluatee and element group. MAX over CASE turns the rows of the
// orders '02' to '04' into three columns, and an order without a row leaves its column NULL.
// Scores 12, 0 and 15 have the minimum 0 and are marked 【未登録】; 12 and 15 with the third row absent
// are not, since MIN sees only existing rows.
db::Recordset plainGroupScores(db::CompanyConnection& conn, Variant variant)
{
    // The flagged variant filters with HAVING, after grouping. A WHERE on score 0 would keep the
    // same groups but lose the other evaluators' scores from their lines. Groups are sorted by
    // their smallest input ID, so they follow the order of entry within an employee.
    return plainLines(
        conn, QStringLiteral("HHyou03"),
        QStringLiteral(
            "INSERT INTO HHyou03 (社員Code, 氏名, 評価要素グループ名, １次評価者, ２次評価者, ３次評価者, 備考, 評価要素グループCode)"
            " SELECT a.社員Code, r.氏名, COALESCE(n.評価要素グループ名, ''),"
            " MAX(CASE WHEN g.評価順位 = '02' THEN g.得点 END), MAX(CASE WHEN g.評価順位 = '03' THEN g.得点 END),"
            " MAX(CASE WHEN g.評価順位 = '04' THEN g.得点 END), CASE WHEN MIN(g.得点) = 0 THEN '【未登録】' END,"
            " g.評価要素グループ") +
            kEvaluatees +
            QStringLiteral(
                " INNER JOIN H評価入力要素グループ得点 AS g ON g.社員Code = a.社員Code AND g.基準日 = ?2"
                " AND g.評価種別 = ?3 AND g.評価順位 IN ('02', '03', '04')"
                " LEFT JOIN H評価要素グループ名 AS n ON n.Code = g.評価要素グループ AND n.評価シート = g.評価シート名"
                " WHERE m.社員区分 = ?1 GROUP BY a.社員Code, g.評価要素グループ") +
            (variant == Variant::Flagged ? QStringLiteral(" HAVING MIN(g.得点) = 0") : QString()) +
            QStringLiteral(" ORDER BY CAST(a.社員Code AS INTEGER), MIN(g.ID)"));
}

// List 04, one line for each evaluatee and element, with the orders '01' to '04' as columns. The
// variant decides which lines stay, the scores switch only what a filled cell shows.
db::Recordset plainElementRatings(db::CompanyConnection& conn, Variant variant, bool scores)
{
    // A whole score loses its fraction, so a stored 3.0 becomes '3' while 3.5 stays '3.5'. Without
    // the inner cast a real number would come out as '3.0'.
    const QString shown = scores ? QStringLiteral("CASE WHEN i.評価点 = CAST(i.評価点 AS INTEGER)"
                                                  " THEN CAST(CAST(i.評価点 AS INTEGER) AS TEXT)"
                                                  " ELSE CAST(i.評価点 AS TEXT) END")
                                 : QStringLiteral("i.評価");
    QString cells;
    // The sequence of codes must match the columns named in the insert, from 自己 to ３次評価者. An input
    // row with a blank rating gives '*', also when scores are shown, because the test is on the
    // rating; an order without any row gives NULL.
    for (const char* order : {"01", "02", "03", "04"})
        cells += QStringLiteral(" MAX(CASE WHEN i.評価順位 = '%1' THEN CASE WHEN COALESCE(i.評価, '') = '' THEN '*'"
                                " ELSE %2 END END),")
                     .arg(QLatin1String(order), shown);
    // The comparison yields 0 or 1 for each row, so MAX is 1 as soon as one rating of the line is
    // filled but unknown to the sheet's element scale. With ratings 'A', blank and 'Z' on a scale
    // without 'Z' the values are 0, 0 and 1, and the line is marked. Blank ratings alone never
    // mark it.
    const QString invalid = QStringLiteral("MAX(COALESCE(i.評価, '') <> '' AND w.評語 IS NULL) = 1");
    // The same invalid expression feeds the remark and the HAVING clause, so the flagged variant
    // keeps exactly the lines marked 【無効あり】. Sorting by the smallest order first puts elements
    // with a self rating before those whose first rating is a later order.
    return plainLines(
        conn, QStringLiteral("HHyou04"),
        QStringLiteral(
            "INSERT INTO HHyou04 (社員Code, 氏名, 評価要素名, 自己, １次評価者, ２次評価者, ３次評価者, 備考, 評価要素Code)"
            " SELECT a.社員Code, r.氏名, COALESCE(e.評価要素名, ''),") +
            cells + QStringLiteral(" CASE WHEN %1 THEN '【無効あり】' END, i.評価要素").arg(invalid) + kEvaluatees +
            QStringLiteral(" INNER JOIN H評価入力 AS i ON i.社員Code = a.社員Code AND i.基準日 = ?2 AND i.評価種別 = ?3"
                           " AND i.評価順位 IN ('01', '02', '03', '04')"
                           " LEFT JOIN H評価シート名 AS s ON s.Code = i.評価シート名"
                           " LEFT JOIN H評価1テーブル AS w ON w.評語タイプ = s.評価要素別の評価段階 AND w.評語 = i.評価"
                           " LEFT JOIN H評価要素 AS e ON e.Code = i.評価要素 AND e.評価シート = i.評価シート名"
                           " WHERE m.社員区分 = ?1 GROUP BY a.社員Code, i.評価要素") +
            (variant == Variant::Flagged ? QStringLiteral(" HAVING ") + invalid : QString()) +
            QStringLiteral(" ORDER BY CAST(a.社員Code AS INTEGER), MIN(i.評価順位), CAST(i.評価要素 AS INTEGER)"));
}

// The first assignment of the employee `m` at the date and type (?2, ?3)
// whose sheet `sheetJoin` keeps, sought by the employee's code.
QString firstAssignment(const QString& sheetJoin)
{
    // The text is a correlated subquery: the statement around it must have an alias m and bind
    // date and type as ?2 and ?3. It yields one ID or NULL, so joining on it cannot multiply an
    // employee's lines. On NULL a LEFT JOIN keeps the employee and an INNER JOIN drops him. An
    // empty sheetJoin accepts every assignment.
    return QStringLiteral("(SELECT x.ID FROM H評価シート対応社員 AS x %1 WHERE x.社員Code = m.社員Code"
                          " AND x.基準日 = ?2 AND x.評価種別 = ?3 ORDER BY x.ID LIMIT 1)")
        .arg(sheetJoin);
}

// List 01 covers the employees of the category whether or not they have a sheet, hence the LEFT
// JOINs on assignment and sheet. Position and job type are inner joins, so an employee whose code
// is absent from either master is not listed.
db::Recordset plainSheets(db::CompanyConnection& conn, Variant variant)
{
    // A missing sheet and a sheet with an empty name both end as ?4. The flagged variant compares
    // this same expression with ?4, so the filter cannot differ from what the column shows.
    const QString sheetName = QStringLiteral("COALESCE(NULLIF(s.評価シート名, ''), ?4)");
    return conn.query(
        QStringLiteral("SELECT m.社員Code, r.氏名, j.職種, p.役職, %1"
                       " FROM IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON r.社員Code = m.社員Code"
                       " INNER JOIN 役職マスタ AS p ON p.Code = m.役職 INNER JOIN 職種マスタ AS j ON j.Code = m.職種"
                       " LEFT JOIN H評価シート対応社員 AS a ON a.ID = %2"
                       " LEFT JOIN H評価シート名 AS s ON s.Code = a.評価シート名"
                       " WHERE m.社員区分 = ?1%3 ORDER BY CAST(m.社員Code AS INTEGER)")
            .arg(sheetName,
                 firstAssignment(QStringLiteral("INNER JOIN H評価シート名 AS xs ON xs.Code = x.評価シート名")),
                 variant == Variant::Flagged ? QStringLiteral(" AND %1 = ?4").arg(sheetName) : QString()),
        {largestCategory(conn), kIso, kKey, kUnregistered});
}

// List 05 starts from an employee's first assignment whose sheet exists and has a known element
// scale. If assignment 4 fails that test and 9 passes, 9 is used; an employee without a fitting
// one is left out by the inner join.
db::Recordset plainAdjustments(db::CompanyConnection& conn, Variant variant)
{
    // Without an adjustment category the remark is ?4. Otherwise it is the group's name, and the
    // EXISTS test lets that name through only if the category itself is defined for the date and
    // type; if not, the remark is NULL.
    const QString remarks = QStringLiteral(
        "CASE WHEN COALESCE(a.調整区分, '') = '' THEN ?4 ELSE (SELECT g.調整グループ名 FROM H調整グループ名 AS g"
        " WHERE g.調整区分 = a.調整区分 AND g.Code = a.調整グループ AND g.基準日 = ?2 AND g.評価種別 = ?3"
        " AND EXISTS (SELECT 1 FROM H調整区分 AS c WHERE c.Code = a.調整区分 AND c.基準日 = ?2 AND c.評価種別 = ?3)"
        " ORDER BY g.ID LIMIT 1) END");
    // The category column tells two cases apart: NULL when the assignment has no category, an
    // empty text when it has a code that is not defined for this date and type.
    return conn.query(
        QStringLiteral(
            "SELECT m.社員Code, r.氏名, COALESCE(s.評価シート名, ''),"
            " CASE WHEN COALESCE(a.調整区分, '') <> '' THEN COALESCE((SELECT c.調整区分 FROM H調整区分 AS c"
            " WHERE c.Code = a.調整区分 AND c.基準日 = ?2 AND c.評価種別 = ?3 ORDER BY c.ID LIMIT 1), '') END, %1"
            " FROM IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON r.社員Code = m.社員Code"
            " INNER JOIN H評価シート対応社員 AS a ON a.ID = %2 INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名"
            " WHERE m.社員区分 = ?1%3 ORDER BY CAST(m.社員Code AS INTEGER)")
            .arg(remarks,
                 firstAssignment(QStringLiteral("INNER JOIN H評価シート名 AS xs ON xs.Code = x.評価シート名"
                                                " INNER JOIN H評語タイプ AS xt ON xt.Code = xs.評価要素別の評価段階")),
                 variant == Variant::Flagged ? QStringLiteral(" AND COALESCE(a.調整区分, '') = ''") : QString()),
        {largestCategory(conn), kIso, kKey, kUnregistered});
}

// List 06 selects by the adjustment category of the assignment, not by employee category, so ?1
// has another meaning here than in the other baselines.
db::Recordset plainScales(db::CompanyConnection& conn, Variant variant)
{
    // Used for the scale columns and the remark alike, so a sheet without a name shows no scales
    // and is marked with ?4.
    const QString named = QStringLiteral("COALESCE(s.評価シート名, '') <> ''");
    // The mark '○' needs both scales of the sheet to equal ?5. An element scale '9' with a total
    // scale '5' gives '×'.
    const QString remarks =
        QStringLiteral("CASE WHEN NOT %1 THEN ?4 WHEN s.評価要素別の評価段階 = ?5 AND s.合計の評価段階 = ?5 THEN '○'"
                       " ELSE '×' END")
            .arg(named);
    // The joins to sheet and scales stand twice on purpose: inside the subquery they decide which
    // assignment is the first usable one, outside they fetch its names. The statement has no WHERE
    // of its own, so the flagged condition brings the keyword with it.
    return conn.query(
        QStringLiteral("SELECT m.社員Code, r.氏名, NULLIF(s.評価シート名, ''), CASE WHEN %1 THEN t.評語タイプ END,"
                       " CASE WHEN %1 THEN t2.評語タイプ END, %2"
                       " FROM IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON r.社員Code = m.社員Code"
                       " INNER JOIN H評価シート対応社員 AS a ON a.ID = (SELECT x.ID FROM H評価シート対応社員 AS x"
                       " INNER JOIN H評価シート名 AS xs ON xs.Code = x.評価シート名"
                       " INNER JOIN H評語タイプ2 AS xt2 ON xt2.Code = xs.合計の評価段階"
                       " INNER JOIN H評語タイプ AS xt ON xt.Code = xs.評価要素別の評価段階"
                       " WHERE x.社員Code = m.社員Code AND x.基準日 = ?2 AND x.評価種別 = ?3 AND x.調整区分 = ?1"
                       " ORDER BY x.ID LIMIT 1)"
                       " INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名"
                       " INNER JOIN H評語タイプ2 AS t2 ON t2.Code = s.合計の評価段階"
                       " INNER JOIN H評語タイプ AS t ON t.Code = s.評価要素別の評価段階%3"
                       " ORDER BY CAST(m.社員Code AS INTEGER)")
            .arg(named, remarks,
                 variant == Variant::Flagged ? QStringLiteral(" WHERE %1 IN (?4, '×')").arg(remarks) : QString()),
        {kAdjustmentCategory, kIso, kKey, kUnregistered, kScale});
}

// List 07: each evaluatee's first decided row at each designated date, the
// verdict over them and the judgement of the evaluatee's method, in one
// statement built for the dates the reference date designates.
db::Recordset plainCombining(db::CompanyConnection& conn, Variant variant)
{
    // No row here and a row without dates are different cases further down: the first leaves the
    // verdict at 3, the second makes it NULL.
    const db::Recordset designation =
        conn.query(QStringLiteral("SELECT 基準日1, 基準日2, 基準日3, 基準日4 FROM H評価データ結合指定日"
                                  " WHERE 基準日 = ?1 ORDER BY ID LIMIT 1"),
                   {kIso});
    // The four fixed values take ?1 to ?4. Dates are appended behind them, so the first designated
    // date becomes ?5.
    db::Params params{largestCategory(conn), kIso, kKey, kUnregistered};
    QStringList joins;
    QStringList found, confirmed, sameSheet, sameScale;
    for (int k = 0; designation.recordCount() > 0 && k < 4; ++k) {
        const QDate d = db::dates::parse(designation.value(0, k).toString());
        // The first missing date ends the list, even if a later column is filled: dates in columns
        // 1, 2 and 4 give two dates.
        if (!d.isValid())
            break;
        params << db::dates::iso(d);
        // The size is read after the date was appended and is therefore that date's parameter
        // number. The LEFT JOINs keep an employee who has no decided row at this date; the absence
        // then shows in the found condition.
        joins << QStringLiteral(" LEFT JOIN H評価入力計得点＿決定 AS d%1 ON d%1.ID = (SELECT y.ID FROM"
                                " H評価入力計得点＿決定 AS y WHERE y.基準日 = ?%2 AND y.社員Code = m.社員Code"
                                " ORDER BY y.ID LIMIT 1) LEFT JOIN H評価シート名 AS s%1 ON s%1.Code = d%1.評価シート名")
                     .arg(k)
                     .arg(params.size());
        found << QStringLiteral("COALESCE(d%1.評価シート名, '') <> ''").arg(k);
        confirmed << QStringLiteral("d%1.確定区分 = '2'").arg(k);
        // Date 0 is the one the others are compared with, so with a single date both lists stay
        // empty and are not used.
        if (k > 0) {
            sameSheet << QStringLiteral("d%1.評価シート名 = d0.評価シート名").arg(k);
            // COALESCE lets two missing total scales count as equal, where a plain comparison
            // would give NULL.
            sameScale << QStringLiteral("COALESCE(s%1.合計の評価段階, '') = COALESCE(s0.合計の評価段階, '')").arg(k);
        }
    }
    // 1 every method, 2 total or none, 3 none only; NULL without dates.
    QString verdict = QStringLiteral("3");
    // A single date only needs a sheet to be found. With two dates, both found and confirmed,
    // sheets '1' and '1' give 1; sheets '1' and '2' sharing total scale '9' give 2; with scales
    // '9' and '5' the verdict is 3.
    if (designation.recordCount() > 0 && joins.isEmpty())
        verdict = QStringLiteral("NULL");
    else if (joins.size() == 1)
        verdict = QStringLiteral("CASE WHEN %1 THEN 1 ELSE 3 END").arg(found.first());
    else if (joins.size() > 1)
        verdict = QStringLiteral("CASE WHEN NOT (%1) OR NOT (%2) THEN 3 WHEN %3 THEN 1 WHEN %4 THEN 2 ELSE 3 END")
                      .arg(found.join(QStringLiteral(" AND ")), confirmed.join(QStringLiteral(" AND ")),
                           sameSheet.join(QStringLiteral(" AND ")), sameScale.join(QStringLiteral(" AND ")));
    // The date joins go in before WHERE, where the verdict's aliases d0, s0 and so on are defined.
    // The inner join on the first assignment leaves out employees who have none for the date and
    // type.
    const QString lines =
        QStringLiteral(
            "SELECT m.社員Code AS code, r.氏名 AS name, a.結合方法 AS method, k.結合方法 AS methodName,"
            " %1 AS verdict FROM IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON r.社員Code = m.社員Code"
            " INNER JOIN H評価シート対応社員 AS a ON a.ID = %2"
            " LEFT JOIN H評価データ結合方法 AS k ON k.Code = a.結合方法%3 WHERE m.社員区分 = ?1")
            .arg(verdict, firstAssignment({}), joins.join(QString()));
    // The verdict is the lowest method number allowed: with verdict 2 the methods '02' and '03'
    // get '○' and '01' gets '×'. The tests run in order, so a method without a name is settled
    // first, with a blank judgement and the remark ?4, before the verdict is looked at.
    const QString judged =
        QStringLiteral("SELECT code, name, COALESCE(methodName, ''),"
                       " CASE WHEN COALESCE(methodName, '') = '' THEN '' WHEN verdict IS NULL THEN NULL"
                       " WHEN method NOT IN ('01', '02', '03') THEN ''"
                       " WHEN CAST(method AS INTEGER) >= verdict THEN '○' ELSE '×' END AS judged,"
                       " CASE WHEN COALESCE(methodName, '') = '' THEN ?4 WHEN verdict = 1 THEN 'すべての方法'"
                       " WHEN verdict = 2 THEN '合計又は結合なし' WHEN verdict = 3 THEN '結合なし のみ' END AS remarks"
                       " FROM (%1) ORDER BY CAST(code AS INTEGER)")
            .arg(lines);
    // The filter is put around the finished statement because the remark exists only there. It
    // keeps the rows whose method has no name; a '×' alone does not bring a row into this variant.
    if (variant == Variant::Flagged)
        return conn.query(QStringLiteral("SELECT * FROM (%1) WHERE remarks = ?4").arg(judged), params);
    return conn.query(judged, params);
}

// Gives each list its baseline. The switch has no default, so a compiler that warns about
// unhandled enumerators points to a list added later.
db::Recordset plainRows(db::CompanyConnection& conn, const Choice& choice)
{
    switch (choice.list) {
    case CheckList::List01:
        return plainSheets(conn, choice.variant);
    case CheckList::List02:
        return plainEvaluators(conn, choice.variant);
    case CheckList::List03:
        return plainGroupScores(conn, choice.variant);
    case CheckList::List04:
        return plainElementRatings(conn, choice.variant, choice.scores);
    case CheckList::List05:
        return plainAdjustments(conn, choice.variant);
    case CheckList::List06:
        return plainScales(conn, choice.variant);
    case CheckList::List07:
        break;
    }
    return plainCombining(conn, choice.variant);
}

// Every list of the form's enumeration, each variant; list 04 with each of
// its display options.
const bool registered = [] {
    // Needs the enumerators to be consecutive, since n is cast back to CheckList and also printed
    // as the list's number.
    for (int n = int(CheckList::List01); n <= int(CheckList::List07); ++n) {
        for (Variant variant : {Variant::AllRows, Variant::Flagged}) {
            for (bool scores : {false, true}) {
                const Choice choice{CheckList(n), variant, scores};
                if (scores && choice.list != CheckList::List04)
                    continue;
                // The number is padded to two digits, so list 4, flagged, with scores is named
                // チェック一覧04【該当者のみ】（評点）. Only list 04 gets the last part, which keeps its two
                // display options apart.
                const QString name = QStringLiteral("チェック一覧%1 %2%3")
                                         .arg(n, 2, 10, QLatin1Char('0'))
                                         .arg(variant == Variant::AllRows ? QStringLiteral("【全員】")
                                                                          : QStringLiteral("【該当者のみ】"))
                                         .arg(choice.list == CheckList::List04
                                                  ? (scores ? QStringLiteral("（評点）") : QStringLiteral("（評語）"))
                                                  : QString());
                // The lambdas run long after these loops have ended, so they hold their own copy
                // of the choice; a reference would point to a variable that is gone.
                bench::addList({name, kSite,
                                [](db::CompanyConnection& conn) { bench::evaluationSnapshot(conn, kDate); },
                                [choice](db::CompanyConnection& conn) { openList(conn, choice); },
                                [choice](db::CompanyConnection& conn) { return plainRows(conn, choice); }});
            }
        }
    }
    return true;
}();

} // namespace

#include "evaluation/checklists/CheckListFills.h"

#include <QStringList>

#include <algorithm>

namespace checklists {

namespace {

// Joins to a snapshot row `m` the earlier rows (by rowid, as d) of the same
// employee that meet `condition`: the row counts once for its employee where
// none is found (kFirstSnapshotRow). The earlier rows are sought through the
// employee's index; numbering the rows per employee would read the whole
// snapshot through that index and sort it.
QString earlierSnapshotRows(const QString& condition = {})
{
    return QStringLiteral(" LEFT JOIN IdoChuusyutsuMax2 AS d ON d.社員Code = m.社員Code AND d.rowid < m.rowid") +
           condition;
}

const QString kFirstSnapshotRow = QStringLiteral("d.rowid IS NULL");

// The evaluatees of lists 02 to 04 (?1 category, ?2 sheet, ?3 date, ?4 type):
// employees of the category in the snapshot with a personnel record and an
// assignment to the sheet at the date and type, once each, with the
// snapshot row that orders them. The snapshot drives and each employee's
// assignment is sought by code and date.
const QString kEvaluatees =
    QStringLiteral("ev AS (SELECT m.社員Code AS code, r.氏名 AS name, m.rowid AS row"
                   " FROM (IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code)") +
    earlierSnapshotRows(QStringLiteral(" AND d.社員区分 = ?1")) + QStringLiteral(" WHERE m.社員区分 = ?1 AND ") +
    kFirstSnapshotRow +
    QStringLiteral(" AND EXISTS (SELECT 1 FROM H評価シート対応社員 AS a WHERE a.社員Code = m.社員Code"
                   " AND a.基準日 = ?3 AND a.評価シート名 = ?2 AND a.評価種別 = ?4))");

db::Params evaluateeParams(const ListChoice& choice)
{
    return {choice.categoryCode, choice.sheetCode, db::dates::iso(choice.referenceDate), choice.typeKey};
}

// Employees of the category in the snapshot with a personnel record, once
// each, with their snapshot row (?1 category).
const QString kStaff =
    QStringLiteral("staff AS (SELECT m.社員Code AS code, r.氏名 AS name, m.rowid AS row"
                   " FROM (IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code)") +
    earlierSnapshotRows(QStringLiteral(" AND d.社員区分 = ?1")) + QStringLiteral(" WHERE m.社員区分 = ?1 AND ") +
    kFirstSnapshotRow + QStringLiteral(")");

// The employee's first assignment at the date (?2) and type (?3): the lowest
// ID among the rows `x` of the employee `code` that also meet `condition`
// over `joins`. Each employee seeks his own rows through the employee's
// index; numbering the date's assignments in a set of their own would have
// the set read whole for every employee. The rows are taken in ID order up
// to the first that meets the rest, where MIN would read them all.
QString firstAssignment(const QString& code, const QString& joins = {}, const QString& condition = {})
{
    return QStringLiteral("(SELECT x.ID FROM H評価シート対応社員 AS x") + joins +
           QStringLiteral(" WHERE x.社員Code = ") + code + QStringLiteral(" AND x.基準日 = ?2 AND x.評価種別 = ?3") +
           condition + QStringLiteral(" ORDER BY x.ID LIMIT 1)");
}

// In the flagged variant, the condition that keeps only the lines whose
// shown mark `column` is one the variant lists (the report reads no other).
QString flaggedOnly(Variant variant, const QString& column, const QString& marks)
{
    return variant == Variant::Flagged
               ? QStringLiteral(" WHERE ") + column + QStringLiteral(" IN (") + marks + QStringLiteral(")")
               : QString();
}

// Joins that keep an assignment whose sheet is in H評価シート名 (as xs).
const QString kNamedSheet = QStringLiteral(" INNER JOIN H評価シート名 AS xs ON xs.Code = x.評価シート名");

// "'02', '03'" for the given orders.
QString orderList(const std::vector<int>& orders)
{
    QStringList codes;
    for (int order : orders)
        codes << QStringLiteral("'%1'").arg(orderCode(order));
    return codes.join(QStringLiteral(", "));
}

// Orders 3 to 11 whose switch is on, after the given first orders.
std::vector<int> listedOrders(std::vector<int> first, const OrderSwitches& switches, int lastGated = 11)
{
    for (int order = 3; order <= lastGated; ++order) {
        if (switches.on(order))
            first.push_back(order);
    }
    return first;
}

// The line columns of lists 03 and 04, grouped by evaluatee and key: the
// line's first row (lowest order, then lowest ID) as firstKey = order *
// 10^12 + ID, and per order from..11 the value of its last row (by ID). An
// order that is not listed has no rows: its cell is Null without being
// aggregated.
QString lineColumns(const QString& value, int from, const std::vector<int>& orders)
{
    QStringList columns{QStringLiteral("MIN(seq * 1000000000000 + id) AS firstKey")};
    for (int order = from; order <= 11; ++order) {
        const QString name = QStringLiteral(" AS c") + QString::number(order);
        if (std::find(orders.begin(), orders.end(), order) == orders.end())
            columns << QStringLiteral("NULL") + name;
        else
            columns << QStringLiteral("LastByKey(CASE WHEN seq = ") + QString::number(order) +
                           QStringLiteral(" THEN id END, COALESCE(") + value + QStringLiteral(", ''))") + name;
    }
    return columns.join(QStringLiteral(", "));
}

QString cellList(int from)
{
    QStringList cells;
    for (int order = from; order <= 11; ++order)
        cells << QStringLiteral("l.c%1").arg(order);
    return cells.join(QStringLiteral(", "));
}

const QString kEvaluatorColumns = QStringLiteral(
    "１次評価者, ２次評価者, ３次評価者, 多面評価者１, 多面評価者２, 多面評価者３, 多面評価者４, 多面評価者５,"
    " 多面評価者６, 多面評価者７");

} // namespace

QString inCodeOrder(const QString& code, const QString& row)
{
    return QStringLiteral(" ORDER BY CLng(") + code + QStringLiteral("), ") + row;
}

LinesQuery sheetLines(const ListChoice& choice, Variant variant)
{
    const QString sheetName = QStringLiteral("COALESCE(NULLIF(s.評価シート名, ''), ?4)");
    // The flagged variant keeps a snapshot row by its employee's sheet before
    // the row's names are sought: few employees are marked. The sheet is
    // sought as the line's is, by the employee's code.
    const QString marked =
        variant == Variant::Flagged
            ? QStringLiteral(" AND COALESCE(NULLIF((SELECT s.評価シート名 FROM H評価シート対応社員 AS a"
                             " INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名 WHERE a.ID = ") +
                  firstAssignment(QStringLiteral("m.社員Code"), kNamedSheet) + QStringLiteral("), ''), ?4) = ?4")
            : QString();
    // An assignment counts when its sheet is in H評価シート名; of several the
    // first; a sheet without a name counts as none.
    const QString sql =
        QStringLiteral(
            "WITH staff AS (SELECT m.社員Code AS code, r.氏名 AS name, j.職種 AS job, p.役職 AS position, m.rowid AS row"
            " FROM (((役職マスタ AS p INNER JOIN IdoChuusyutsuMax2 AS m ON p.Code = m.役職)"
            " INNER JOIN 職種マスタ AS j ON j.Code = m.職種) INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code)"
            "%2 WHERE m.社員区分 = ?1 AND %3%5)"
            " SELECT st.code AS 社員Code, st.name AS 氏名, st.job AS 職種, st.position AS 役職, %4 AS 評価シート名"
            " FROM (staff AS st LEFT JOIN H評価シート対応社員 AS a ON a.ID = %1)"
            " LEFT JOIN H評価シート名 AS s ON s.Code = a.評価シート名")
            .arg(firstAssignment(QStringLiteral("st.code"), kNamedSheet),
                 earlierSnapshotRows(QStringLiteral(" AND d.社員区分 = ?1 AND d.役職 IN (SELECT Code FROM 役職マスタ)"
                                                    " AND d.職種 IN (SELECT Code FROM 職種マスタ)")),
                 kFirstSnapshotRow, sheetName, marked) +
        inCodeOrder(QStringLiteral("st.code"), QStringLiteral("st.row"));
    return {sql, {choice.categoryCode, db::dates::iso(choice.referenceDate), choice.typeKey, kUnregistered}};
}

namespace {

// Each evaluatee's registrations of a listed order (as t), sought by evaluatee.
QString evaluateeRegistrations(const std::vector<int>& orders)
{
    return QStringLiteral("ev CROSS JOIN H評価入力計得点 AS t ON t.社員Code = ev.code AND t.基準日 = ?3"
                          " AND t.評価種別 = ?4 AND t.評価順位 IN (") +
           orderList(orders) + QStringLiteral(")");
}

// Every line: each evaluatee's registrations of a listed order counted per
// order, and the evaluator of an order registered once looked up.
QString allEvaluatorLines(const QString& label, const std::vector<int>& orders)
{
    return QStringLiteral("WITH ") + kEvaluatees +
           QStringLiteral(", registered AS (SELECT ev.code AS code, t.評価順位 AS stage, ") + label +
           QStringLiteral(" AS label, CAST(t.評価順位 AS INTEGER) AS seq, ev.name AS name, ev.row AS row,"
                          " MIN(t.評価者Code) AS evaluator, COUNT(*) AS registrations FROM ") +
           evaluateeRegistrations(orders) +
           QStringLiteral(
               " GROUP BY ev.code, t.評価順位),"
               // The registered evaluators in the snapshot, sought by code.
               " person AS (SELECT m.社員Code AS code, r.氏名 AS name, d.所属大 AS department,"
               " p.役職 AS position, ROW_NUMBER() OVER (PARTITION BY m.社員Code ORDER BY m.rowid) AS occurrence"
               " FROM ((役職マスタ AS p INNER JOIN IdoChuusyutsuMax2 AS m ON p.Code = m.役職)"
               " INNER JOIN 所属大マスタ AS d ON d.Code = m.所属大)"
               " INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code"
               " WHERE m.社員Code IN (SELECT evaluator FROM registered))"
               " INSERT INTO HHyou02 (社員Code, 氏名, 評価段階, 所属, 役職, 評価者, 評価段階Code)"
               " SELECT g.code, g.name, g.label, COALESCE(p.department, ''), COALESCE(p.position, ''),"
               " CASE WHEN p.code IS NULL THEN ?5 ELSE p.code || ' ' || COALESCE(p.name, '') END, g.stage"
               " FROM registered AS g LEFT JOIN person AS p ON p.code = g.evaluator AND p.occurrence = 1"
               " WHERE g.registrations = 1") +
           inCodeOrder(QStringLiteral("g.code"), QStringLiteral("g.row")) + QStringLiteral(", g.seq");
}

// The flagged lines alone: an order registered once whose evaluator the
// snapshot does not hold (with a position, a department and a record, as
// the evaluator of a line is looked up). A registration is sought with its
// evaluator and a second one of its order, so the evaluatees' registrations
// are not grouped.
QString unregisteredEvaluatorLines(const QString& label, const std::vector<int>& orders)
{
    return QStringLiteral("WITH ") + kEvaluatees +
           QStringLiteral(" INSERT INTO HHyou02 (社員Code, 氏名, 評価段階, 所属, 役職, 評価者, 評価段階Code)"
                          " SELECT ev.code, ev.name, ") +
           label + QStringLiteral(", '', '', ?5, t.評価順位 FROM ((") + evaluateeRegistrations(orders) +
           QStringLiteral(")"
                          " LEFT JOIN IdoChuusyutsuMax2 AS e ON e.社員Code = t.評価者Code"
                          " AND e.役職 IN (SELECT Code FROM 役職マスタ) AND e.所属大 IN (SELECT Code FROM 所属大マスタ)"
                          " AND e.社員Code IN (SELECT 社員Code FROM 履歴書テーブル))"
                          " LEFT JOIN H評価入力計得点 AS o ON o.社員Code = t.社員Code AND o.基準日 = ?3"
                          " AND o.評価種別 = ?4 AND o.評価順位 = t.評価順位 AND o.rowid <> t.rowid"
                          " WHERE e.rowid IS NULL AND o.rowid IS NULL") +
           inCodeOrder(QStringLiteral("ev.code"), QStringLiteral("ev.row")) +
           QStringLiteral(", CAST(t.評価順位 AS INTEGER)");
}

} // namespace

void fillEvaluatorList(db::CompanyConnection& conn, const ListChoice& choice, const OrderSwitches& switches,
                       Variant variant)
{
    const std::vector<int> orders = listedOrders({2}, switches, choice.multiRaters ? 11 : 4);
    // The stage of each listed order: its label.
    const QStringList labels{QStringLiteral("１次評価"),   QStringLiteral("２次評価"),   QStringLiteral("３次評価"),
                             QStringLiteral("多面評価１"), QStringLiteral("多面評価２"), QStringLiteral("多面評価３"),
                             QStringLiteral("多面評価４"), QStringLiteral("多面評価５"), QStringLiteral("多面評価６"),
                             QStringLiteral("多面評価７")};
    QString label = QStringLiteral("CASE t.評価順位");
    for (int order : orders)
        label += QStringLiteral(" WHEN '%1' THEN '%2'").arg(orderCode(order), labels.at(order - 2));
    label += QStringLiteral(" END");
    db::Params params = evaluateeParams(choice);
    params << kUnregistered;
    conn.execute(variant == Variant::Flagged ? unregisteredEvaluatorLines(label, orders)
                                             : allEvaluatorLines(label, orders),
                 params);
}

namespace {

// Lists 03 and 04: one line per evaluatee and key (element group, element)
// over the rows of the listed orders. A line is made by its first row (the
// lowest order, then the lowest ID), whose sheet names the key; each order's
// cell is the value of its last row; a flagged row marks the line.
struct LineFill {
    QString source;     // the rows' table, as "i"
    QString key;        // its key column
    QString joins;      // further joins of the rows
    QString cell;       // a row's cell (over i and the joins)
    QString flagged;    // 1 when a row marks its line
    QString names;      // the key's name table: Code = key, 評価シート = the first row's sheet
    QString nameColumn; // its name column, also the work table's
    QString table;      // the work table
    QString keyColumn;  // the work table's key column
    int firstOrder;     // the order of the first cell column (自己 or １次評価者)
    QString keyOrder;   // orders lines of the same first order before their first row
    QString mark;
};

void fillLines(db::CompanyConnection& conn, const ListChoice& choice, Variant variant, const std::vector<int>& orders,
               const LineFill& f)
{
    const QString cells = (f.firstOrder == 1 ? QStringLiteral("自己, ") : QString()) + kEvaluatorColumns;
    const QString sql = QStringLiteral("WITH ") + kEvaluatees +
                        QStringLiteral(","
                                       " rows AS (SELECT i.社員Code AS code, i.") +
                        f.key +
                        QStringLiteral(" AS key, CAST(i.評価順位 AS INTEGER) AS seq,"
                                       " i.ID AS id, ") +
                        f.cell + QStringLiteral(" AS cell, ") + f.flagged + QStringLiteral(" AS flagged FROM ") +
                        f.source + QStringLiteral(" AS i ") + f.joins +
                        QStringLiteral(" WHERE i.基準日 = ?3 AND i.評価種別 = ?4 AND i.評価順位 IN (") +
                        orderList(orders) +
                        QStringLiteral(") AND i.社員Code IN (SELECT code FROM ev)),"
                                       " lines AS (SELECT code, key, ") +
                        lineColumns(QStringLiteral("cell"), f.firstOrder, orders) +
                        QStringLiteral(","
                                       " MAX(flagged) AS flagged FROM rows GROUP BY code, key") +
                        // The flagged variant shows the marked lines alone.
                        (variant == Variant::Flagged ? QStringLiteral(" HAVING MAX(flagged) = 1") : QString()) +
                        QStringLiteral(")"
                                       " INSERT INTO ") +
                        f.table + QStringLiteral(" (社員Code, 氏名, ") + f.nameColumn + QStringLiteral(", ") + cells +
                        QStringLiteral(", 備考, ") + f.keyColumn +
                        QStringLiteral(")"
                                       " SELECT ev.code, ev.name, COALESCE(n.") +
                        f.nameColumn + QStringLiteral(", ''), ") + cellList(f.firstOrder) +
                        QStringLiteral(", CASE WHEN l.flagged = 1 THEN ?5 END, l.key"
                                       " FROM ((lines AS l INNER JOIN ev ON ev.code = l.code)"
                                       " INNER JOIN ") +
                        f.source +
                        QStringLiteral(" AS f ON f.ID = l.firstKey % 1000000000000)"
                                       " LEFT JOIN ") +
                        f.names + QStringLiteral(" AS n ON n.Code = l.key AND n.評価シート = f.評価シート名") +
                        inCodeOrder(QStringLiteral("ev.code"), QStringLiteral("ev.row")) +
                        QStringLiteral(", l.firstKey / 1000000000000, ") + f.keyOrder + QStringLiteral("l.firstKey");
    db::Params params = evaluateeParams(choice);
    params << f.mark;
    conn.execute(sql, params);
}

} // namespace

void fillGroupScoreList(db::CompanyConnection& conn, const ListChoice& choice, const OrderSwitches& switches,
                        Variant variant)
{
    fillLines(conn, choice, variant, listedOrders({2}, switches),
              {QStringLiteral("H評価入力要素グループ得点"),
               QStringLiteral("評価要素グループ"),
               {},
               QStringLiteral("i.得点"),
               QStringLiteral("i.得点 = 0"),
               QStringLiteral("H評価要素グループ名"),
               QStringLiteral("評価要素グループ名"),
               QStringLiteral("HHyou03"),
               QStringLiteral("評価要素グループCode"),
               2,
               {},
               kUnregistered});
}

void fillElementRatingList(db::CompanyConnection& conn, const ListChoice& choice, const OrderSwitches& switches,
                           Variant variant)
{
    // The self-evaluation is read unless its column is switched off (it would
    // not print); the first evaluator always.
    const std::vector<int> first = switches.off(1) ? std::vector<int>{2} : std::vector<int>{1, 2};
    // A score prints as stored: whole numbers without a decimal point.
    const QString shown =
        choice.showScores
            ? QStringLiteral(
                  "CASE WHEN i.評価点 = CAST(i.評価点 AS INTEGER) THEN CAST(CAST(i.評価点 AS INTEGER) AS TEXT)"
                  " ELSE CAST(i.評価点 AS TEXT) END")
            : QStringLiteral("i.評価");
    // A word is valid when it is one of the words of the scale of the entry's sheet.
    fillLines(
        conn, choice, variant, listedOrders(first, switches),
        {QStringLiteral("H評価入力"), QStringLiteral("評価要素"),
         QStringLiteral("LEFT JOIN H評価シート名 AS s ON s.Code = i.評価シート名"
                        " LEFT JOIN H評価1テーブル AS w ON w.評語タイプ = s.評価要素別の評価段階 AND w.評語 = i.評価"),
         QStringLiteral("CASE WHEN COALESCE(i.評価, '') = '' THEN '*' ELSE ") + shown + QStringLiteral(" END"),
         QStringLiteral("COALESCE(i.評価, '') <> '' AND w.評語 IS NULL"), QStringLiteral("H評価要素"),
         QStringLiteral("評価要素名"), QStringLiteral("HHyou04"), QStringLiteral("評価要素Code"), 1,
         QStringLiteral("CInt(l.key), "), kInvalid});
}

LinesQuery adjustmentLines(const ListChoice& choice, Variant variant)
{
    const QString remarks = QStringLiteral("CASE WHEN COALESCE(a.調整区分, '') = '' THEN ?4 ELSE g.name END");
    // An assignment counts when its sheet and the sheet's element scale are
    // known. Category and group names are matched by code alone: of several
    // rows of a code, the first of the reference date and type, else the
    // first of any other date, so that a code the date no longer holds still
    // shows its name. The few rows are numbered once and looked up by code
    // and number.
    const QString ofTheDateFirst = QStringLiteral("CASE WHEN 基準日 = ?2 AND 評価種別 = ?3 THEN 0 ELSE 1 END, ID");
    const QString sql =
        QStringLiteral("WITH ") + kStaff +
        QStringLiteral(
            ","
            " categories AS (SELECT Code AS code, 調整区分 AS name,"
            " ROW_NUMBER() OVER (PARTITION BY Code ORDER BY %1) AS occurrence FROM H調整区分),"
            " groups AS (SELECT Code AS code, 調整区分 AS category, 調整グループ名 AS name,"
            " ROW_NUMBER() OVER (PARTITION BY 調整区分, Code ORDER BY %1) AS occurrence FROM H調整グループ名)")
            .arg(ofTheDateFirst) +
        QStringLiteral(" SELECT st.code AS 社員Code, st.name AS 氏名, COALESCE(s.評価シート名, '') AS 評価シート名,"
                       " CASE WHEN COALESCE(a.調整区分, '') = '' THEN NULL ELSE COALESCE(c.name, '') END AS 調整区分,"
                       " ") +
        remarks + QStringLiteral(" AS 備考 FROM (((staff AS st INNER JOIN H評価シート対応社員 AS a ON a.ID = ") +
        firstAssignment(QStringLiteral("st.code"),
                        kNamedSheet +
                            QStringLiteral(" INNER JOIN H評語タイプ AS xt ON xt.Code = xs.評価要素別の評価段階")) +
        QStringLiteral(
            ") INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名)"
            " LEFT JOIN categories AS c ON c.code = a.調整区分 AND c.occurrence = 1)"
            " LEFT JOIN groups AS g ON g.code = a.調整グループ AND g.category = a.調整区分 AND g.occurrence = 1"
            " AND c.code IS NOT NULL") +
        flaggedOnly(variant, remarks, QStringLiteral("?4")) +
        // Only a line without a category or with a group of that name (of
        // any date) is marked: the others are left before their names are
        // looked up.
        (variant == Variant::Flagged
             ? QStringLiteral(" AND (COALESCE(a.調整区分, '') = '' OR EXISTS (SELECT 1 FROM H調整グループ名"
                              " WHERE 調整グループ名 = ?4))")
             : QString()) +
        inCodeOrder(QStringLiteral("st.code"), QStringLiteral("st.row"));
    return {sql, {choice.categoryCode, db::dates::iso(choice.referenceDate), choice.typeKey, kUnregistered}};
}

LinesQuery scaleLines(const ListChoice& choice, Variant variant)
{
    const QString remarks = QStringLiteral(
        "CASE WHEN sheetName IS NULL THEN ?6 WHEN elementScale = ?4 AND totalScale = ?5 THEN '○' ELSE '×' END");
    // Every employee of the snapshot with an assignment of the adjustment
    // category whose sheet and both its scales are known, the first of
    // several.
    const QString sql =
        QStringLiteral("WITH staff AS (SELECT m.社員Code AS code, r.氏名 AS name, m.rowid AS row"
                       " FROM (IdoChuusyutsuMax2 AS m INNER JOIN 履歴書テーブル AS r ON m.社員Code = r.社員Code)") +
        earlierSnapshotRows() + QStringLiteral(" WHERE ") + kFirstSnapshotRow +
        QStringLiteral(
            "),"
            " named AS (SELECT st.code AS code, st.name AS name, st.row AS row, NULLIF(s.評価シート名, '') AS sheetName,"
            " t.評語タイプ AS elementType, t.Code AS elementScale, t2.評語タイプ AS totalType,"
            " t2.Code AS totalScale"
            " FROM (((staff AS st INNER JOIN H評価シート対応社員 AS a ON a.ID = ") +
        firstAssignment(QStringLiteral("st.code"),
                        kNamedSheet +
                            QStringLiteral(" INNER JOIN H評語タイプ2 AS xt2 ON xt2.Code = xs.合計の評価段階"
                                           " INNER JOIN H評語タイプ AS xt ON xt.Code = xs.評価要素別の評価段階"),
                        QStringLiteral(" AND x.調整区分 = ?1")) +
        QStringLiteral(") INNER JOIN H評価シート名 AS s ON s.Code = a.評価シート名)"
                       " INNER JOIN H評語タイプ2 AS t2 ON t2.Code = s.合計の評価段階)"
                       " INNER JOIN H評語タイプ AS t ON t.Code = s.評価要素別の評価段階)"
                       " SELECT code AS 社員Code, name AS 氏名, sheetName AS 評価シート名,"
                       " CASE WHEN sheetName IS NOT NULL THEN elementType END AS 評語タイプ,"
                       " CASE WHEN sheetName IS NOT NULL THEN totalType END AS 評語タイプ2, ") +
        remarks + QStringLiteral(" AS 備考 FROM named") + flaggedOnly(variant, remarks, QStringLiteral("?6, '×'")) +
        inCodeOrder(QStringLiteral("code"), QStringLiteral("row"));
    return {sql,
            {choice.adjustmentCategoryCode, db::dates::iso(choice.referenceDate), choice.typeKey, choice.ratingWordType,
             choice.totalRatingWordType, kUnregistered}};
}

QString combiningLines()
{
    return QStringLiteral("WITH ") + kStaff +
           QStringLiteral(", lines AS (SELECT st.code AS code, st.name AS name, st.row AS row, a.結合方法 AS method,"
                          " k.結合方法 AS methodName"
                          " FROM (staff AS st INNER JOIN H評価シート対応社員 AS a ON a.ID = ") +
           firstAssignment(QStringLiteral("st.code")) +
           QStringLiteral(") LEFT JOIN H評価データ結合方法 AS k ON k.Code = a.結合方法)");
}

int countEvaluatees(db::CompanyConnection& conn, const ListChoice& choice)
{
    return conn
        .scalar(QStringLiteral("WITH ") + kEvaluatees + QStringLiteral(" SELECT COUNT(*) FROM ev"),
                evaluateeParams(choice))
        .toInt();
}

void groupLines(db::CompanyConnection& conn, const QString& table)
{
    conn.execute(QStringLiteral("UPDATE %1 SET 社員Code = NULL, 氏名 = NULL"
                                " WHERE ID NOT IN (SELECT MIN(ID) FROM %1 GROUP BY 社員Code)")
                     .arg(table));
}

} // namespace checklists

/*
 * Reads evaluation scores and turns them into series that line up, position by position, with the
 * elements or groups of one sheet. The caller settles the sheet, its scale and its rows first and
 * puts them into a GraphBasis; the series functions query by that basis and pass their results
 * through byCode or an equivalent loop, which pairs by code and scales group scores.
 * writeWorkTable then stores the finished series beside their rows, and readWorkTable returns them
 * in the same order for drawing. Expected gaps in the set-up come back as a Refusal, whereas a
 * group score that cannot be scaled throws db::DbError.
 */
#include "evaluation/graphs/GraphStore.h"

#include "platform/base/Figures.h"
#include "platform/db/StoredTypes.h"

#include <QHash>

namespace graphs {

namespace {

const QString kSheetTitle = QStringLiteral("評価シートの確認");
// Shared by sheetScaleTop, which returns it as a refusal, and scaled, which throws it when a basis
// reaches it without a top.
const QString kScaleRefusal = QStringLiteral("評価シートの評価段階が正しくありません。");

// The result is placed in the SQL text as a function name, which cannot be bound as a parameter;
// the enum limits it to these three words.
QString aggregateFunction(Aggregate aggregate)
{
    switch (aggregate) {
    case Aggregate::Average:
        return QStringLiteral("AVG");
    case Aggregate::Maximum:
        return QStringLiteral("MAX");
    case Aggregate::Minimum:
        return QStringLiteral("MIN");
    }
    return {};
}

// A value read as its stored figure: an average of equal scores that a
// double cannot hold (2.7 three times) is the score, not a hair beside it,
// which a sheet would keep as a difference from the evaluatee's own score.
std::optional<double> numberOf(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that does not parse as a number gives an empty value, so it leaves a gap in the series
    // and is not drawn as 0.
    return ok ? std::optional<double>(figures::stored15(number)) : std::nullopt;
}

// A group score on the sheet's scale: S × score ÷ full score. A group
// without a full score, or on a sheet without a scale, cannot be scaled.
std::optional<double> scaled(const GraphBasis& basis, const WorkRow& row, std::optional<double> score)
{
    // The missing score is tested first, so a group without a full score raises an error only when
    // there is a score to scale.
    if (!score)
        return std::nullopt;
    if (row.fullScore <= 0)
        throw db::DbError(QStringLiteral("評価要素グループ「%1」の満点が設定されていません。").arg(row.name));
    if (!basis.scaleTop)
        throw db::DbError(kScaleRefusal);
    // With a top of 5, a score of 30 out of a full score of 40 becomes 5 × 0.75 = 3.75, which
    // makes groups with different full scores comparable on one axis.
    return *basis.scaleTop * (*score / row.fullScore);
}

// Values by code (first column: the code, second: the value) onto the rows.
Values byCode(const GraphBasis& basis, const db::Recordset& source)
{
    // Should a code occur twice in the source, the later row replaces the earlier one.
    QHash<QString, std::optional<double>> values;
    for (int r = 0; r < source.recordCount(); ++r)
        values.insert(source.value(r, 0).toString(), numberOf(source.value(r, 1)));
    Values result;
    for (const WorkRow& row : basis.rows) {
        // A code missing from the source yields an empty optional, so the result keeps one entry
        // per work row. Source codes without a work row are dropped.
        const std::optional<double> value = values.value(row.code);
        result.append(basis.kind == DataKind::Group ? scaled(basis, row, value) : value);
    }
    return result;
}

// Per-row values that count only when the source has exactly one row per
// work row: a partial set would draw a misleading shape.
Values completeByCode(const GraphBasis& basis, const db::Recordset& source)
{
    // With eight work rows and seven scores this returns eight empty values. The length has to
    // stay that of the rows, since later steps address values by row position.
    if (source.recordCount() != basis.rows.size())
        return Values(basis.rows.size());
    return byCode(basis, source);
}

// Table and column names for one kind of score. They are inserted into SQL text, so they must stay
// constants of the code and never come from input.
struct ScoreTable {
    QString table;
    QString code;  // the element or group code column
    QString value; // the score column
};

// Scores as the evaluators entered them, with one row per evaluation order; the queries on these
// tables therefore filter or group by 評価順位.
ScoreTable entryTable(DataKind kind)
{
    if (kind == DataKind::Element)
        return {QStringLiteral("H評価入力"), QStringLiteral("評価要素"), QStringLiteral("評価点")};
    return {QStringLiteral("H評価入力要素グループ得点"), QStringLiteral("評価要素グループ"),
            QStringLiteral("換算得点")};
}

// The adjusted scores. The queries on these tables name no evaluation order and no evaluation
// type.
ScoreTable decidedTable(DataKind kind)
{
    if (kind == DataKind::Element)
        return {QStringLiteral("H評価入力＿決定"), QStringLiteral("評価要素"), QStringLiteral("調整後評価点")};
    return {QStringLiteral("H評価入力要素グループ得点＿決定"), QStringLiteral("評価要素グループ"),
            QStringLiteral("調整後得点")};
}

// The series columns are fixed here, so the columns handed to writeWorkTable for this table must
// be named 今回, 過去 or 過去2. One that is not given stays NULL.
QString createPastTable()
{
    return QStringLiteral("CREATE TABLE Hgraph3B(ID INTEGER PRIMARY KEY AUTOINCREMENT,Code TEXT(3),"
                          "評価要素 TEXT(30),今回 DOUBLE,過去 DOUBLE,過去2 DOUBLE)");
}

} // namespace

db::Recordset offeredSheets(db::CompanyConnection& conn, bool allSheets, const QString& typeKey)
{
    if (allSheets)
        return conn.query(QStringLiteral("select Code,評価シート名,表示 from H評価シート名 where 表示 <> 0 "
                                         "Order by CAST(Code AS INTEGER)"));
    // In the combination table 評価シート名 holds the sheet's code, hence the alias. Both statements
    // thus deliver Code and 評価シート名 as their first two columns, and a caller can read either result
    // the same way.
    return conn.query(
        QStringLiteral("SELECT H評価種別組合せ.評価シート名 AS Code, H評価シート名.評価シート名 AS 評価シート名, "
                       "H評価種別組合せ.評価種別 FROM H評価シート名 INNER JOIN H評価種別組合せ "
                       "ON H評価シート名.Code = H評価種別組合せ.評価シート名 "
                       "where H評価シート名.表示 <> 0 And H評価種別組合せ.評価種別 = ? "
                       "Order by CAST(H評価種別組合せ.評価シート名 AS INTEGER)"),
        {typeKey});
}

bool sheetHasElements(db::CompanyConnection& conn, const QString& sheet)
{
    return conn.scalar(QStringLiteral("select count(*) from H評価要素 where 評価シート = ?"), {sheet}).toInt() > 0;
}

db::Recordset attributePanel(db::CompanyConnection& conn, const QString& evaluatee)
{
    // Left joins keep the evaluatee's row when a code is blank or has no master entry; that name
    // is then NULL. Inner joins would lose the whole panel over one missing code. The row itself
    // comes from IdoChuusyutsuMax2, which must already be filled.
    return conn.query(
        QStringLiteral(
            "select s.社員Code, r.氏名, 性別マスタ.性別, 婚姻区分マスタ.婚姻区分, 世帯主区分マスタ.世帯主区分, "
            "最終学歴マスタ.最終学歴, s.年齢, s.勤続年数, 社員区分マスタ.社員区分, 所属大マスタ.所属大, "
            "役職マスタ.役職, 職種マスタ.職種, コースマスタ.コース, s.等級, s.号俸, s.評語 "
            "FROM IdoChuusyutsuMax2 s LEFT JOIN 履歴書テーブル r ON r.社員Code = s.社員Code "
            "LEFT JOIN 社員区分マスタ ON 社員区分マスタ.Code = s.社員区分 "
            "LEFT JOIN コースマスタ ON コースマスタ.Code = s.コース "
            "LEFT JOIN 職種マスタ ON 職種マスタ.Code = s.職種 "
            "LEFT JOIN 役職マスタ ON 役職マスタ.Code = s.役職 "
            "LEFT JOIN 所属大マスタ ON 所属大マスタ.Code = s.所属大 "
            "LEFT JOIN 婚姻区分マスタ ON 婚姻区分マスタ.Code = r.婚姻区分 "
            "LEFT JOIN 最終学歴マスタ ON 最終学歴マスタ.Code = r.最終学歴 "
            "LEFT JOIN 世帯主区分マスタ ON 世帯主区分マスタ.Code = r.世帯主区分 "
            "LEFT JOIN 性別マスタ ON 性別マスタ.Code = r.性別 "
            "WHERE s.社員Code = ?"),
        {evaluatee});
}

std::optional<double> scaleTop(const QString& scaleCode)
{
    static const QHash<QString, double> tops{{"1", 9}, {"2", 8}, {"3", 7}, {"7", 7},  {"4", 6},  {"8", 6},
                                             {"5", 5}, {"9", 5}, {"6", 4}, {"10", 4}, {"11", 3}, {"12", 2}};
    // The code is matched as exact text: "10" gives 4, while "010" or an empty text finds nothing.
    const auto it = tops.constFind(scaleCode);
    return it == tops.constEnd() ? std::nullopt : std::optional<double>(*it);
}

Checked<QString> evaluateeSheet(db::CompanyConnection& conn, const QString& evaluatee, const QDate& date,
                                const QString& typeKey)
{
    // Grouping reduces the score rows to one row per sheet, so the record count is the number of
    // different sheets. The column holds the sheet's code, the form in which sheetName and
    // workRows expect it.
    const db::Recordset sheets = conn.query(
        QStringLiteral("select 評価シート名 from H評価入力要素グループ得点 where 社員Code = ? AND 基準日 = ? "
                       "AND 評価種別 = ? group by 評価シート名"),
        {evaluatee, date, typeKey});
    if (sheets.recordCount() == 0)
        return Refusal{QStringLiteral("この被評価者には、基準日の評価データがありません。"), kSheetTitle,
                       ui::Icon::Critical};
    if (sheets.recordCount() > 1)
        return Refusal{QStringLiteral("この被評価者には、基準日に複数の評価シートがあります。"), kSheetTitle,
                       ui::Icon::Critical};
    return sheets.value(0, 0).toString();
}

QString sheetName(db::CompanyConnection& conn, const QString& sheet)
{
    return conn.scalar(QStringLiteral("select 評価シート名 from H評価シート名 where Code = ?"), {sheet}).toString();
}

int firstEvaluatorGroupRows(db::CompanyConnection& conn, const QString& evaluatee, const QDate& date,
                            const QString& typeKey)
{
    return conn
        .scalar(QStringLiteral("select count(*) from H評価入力要素グループ得点 where 社員Code = ? AND 基準日 = ? "
                               "AND 評価種別 = ? AND 評価順位 = '02'"),
                {evaluatee, date, typeKey})
        .toInt();
}

Checked<std::array<bool, 11>> orderSwitches(db::CompanyConnection& conn, const QString& sheet, const QDate& date)
{
    const db::Recordset row = conn.query(
        QStringLiteral("select * from H評価入力可・付加テーブル where 評価シート = ? AND 基準日 = ? order by ID"),
        {sheet, date});
    if (row.recordCount() == 0)
        return Refusal{QStringLiteral("評価シートの評価者の設定がありません。"), kSheetTitle, ui::Icon::Critical};
    std::array<bool, 11> switches{};
    // Column 0 is passed over and column k goes to index k - 1, so the switch of order "02" is
    // found at index 1. A NULL counts as off.
    for (int k = 1; k <= 11; ++k)
        switches[k - 1] = row.value(0, k).toInt() != 0;
    return switches;
}

Checked<std::optional<double>> sheetScaleTop(db::CompanyConnection& conn, const QString& sheet, DataKind kind)
{
    const db::Recordset row =
        conn.query(QStringLiteral("select 評価要素別の評価段階 from H評価シート名 where Code = ?"), {sheet});
    if (row.recordCount() == 0)
        return Refusal{QStringLiteral("評価シートが見つかりません。"), kSheetTitle, ui::Icon::Critical};
    const std::optional<double> top = scaleTop(row.value(0, 0).toString());
    // Groups are stopped here, before any series is read, because scaled would otherwise throw in
    // the middle of the work. Elements go on without a top.
    if (!top && kind == DataKind::Group)
        return Refusal{kScaleRefusal, kSheetTitle, ui::Icon::Critical};
    return top;
}

QVector<WorkRow> workRows(db::CompanyConnection& conn, const QString& sheet, DataKind kind)
{
    // The literal 0 gives the element statement the same three columns as the group statement, so
    // one loop reads both. That full score is never used as a divisor, because scaling applies to
    // groups alone.
    const QString sql = kind == DataKind::Element
                            ? QStringLiteral("select Code, 評価要素名, 0 from H評価要素 where 評価シート = ? "
                                             "order by CAST(Code AS INTEGER)")
                            : QStringLiteral("select Code, 評価要素グループ名, 満点 from H評価要素グループ名 "
                                             "where 評価シート = ? order by CAST(Code AS INTEGER)");
    const db::Recordset source = conn.query(sql, {sheet});
    QVector<WorkRow> rows;
    for (int r = 0; r < source.recordCount(); ++r)
        rows.append({source.value(r, 0).toString(), source.value(r, 1).toString(), source.value(r, 2).toDouble()});
    return rows;
}

// The aggregates read only the rows whose score is a number: a text another
// program left is no score (one test a row, where a test inside each
// aggregate took three). A code whose scores are all text is left out, as a
// code without scores is.
Values evaluatorAggregate(db::CompanyConnection& conn, const GraphBasis& basis, Aggregate aggregate)
{
    const ScoreTable t = entryTable(basis.kind);
    // Order '01' is the self-evaluation and stays out of the figures. The number test sits in the
    // WHERE clause, so text is removed before the function sees it.
    const QString sql = QStringLiteral("select %1, %2(%3) from %4 where 社員Code = ? AND 評価順位 <> '01' "
                                       "AND 評価シート名 = ? AND 基準日 = ? AND 評価種別 = ? AND %5 group by %1")
                            .arg(t.code, aggregateFunction(aggregate), t.value, t.table, db::holdsNumber(t.value));
    // byCode is enough here: a row that nobody scored leaves a gap, while the other rows keep
    // their figures.
    return byCode(basis, conn.query(sql, {basis.evaluatee, basis.sheet, basis.date, basis.typeKey}));
}

Values orderScores(db::CompanyConnection& conn, const GraphBasis& basis, const QString& order)
{
    const ScoreTable t = entryTable(basis.kind);
    const QString sql = QStringLiteral("select %1, %2 from %3 where 社員Code = ? AND 評価順位 = ? "
                                       "AND 評価シート名 = ? AND 基準日 = ? AND 評価種別 = ?")
                            .arg(t.code, t.value, t.table);
    // One evaluator's scores must be complete, so an order that scored only some of the rows gives
    // an empty series and not a partial shape.
    return completeByCode(basis, conn.query(sql, {basis.evaluatee, order, basis.sheet, basis.date, basis.typeKey}));
}

QString orderEvaluatorName(db::CompanyConnection& conn, const GraphBasis& basis, const QString& order)
{
    const ScoreTable t = entryTable(basis.kind);
    // The code may be missing on some rows of an order, so NULLs are skipped and the row with the
    // lowest element or group number supplies the evaluator.
    const QVariant evaluator = conn.scalar(
        QStringLiteral("select 評価者Code from %1 where 社員Code = ? AND 評価順位 = ? AND 評価シート名 = ? "
                       "AND 基準日 = ? AND 評価種別 = ? AND 評価者Code IS NOT NULL order by CAST(%2 AS INTEGER)")
            .arg(t.table, t.code),
        {basis.evaluatee, order, basis.sheet, basis.date, basis.typeKey});
    return evaluator.isNull() ? QString() : employeeName(conn, evaluator.toString());
}

// As evaluatorAggregate, the decided scores' average, highest and lowest.
std::array<Values, 3> decidedAggregates(db::CompanyConnection& conn, const GraphBasis& basis)
{
    const ScoreTable t = decidedTable(basis.kind);
    // No employee is named in the condition, so the figures cover everyone on the sheet, the
    // evaluatee included. One statement delivers all three aggregates.
    const db::Recordset rows = conn.query(
        QStringLiteral(
            "select %1, AVG(%2), MAX(%2), MIN(%2) from %3 where 評価シート名 = ? AND 基準日 = ? AND %4 group by %1")
            .arg(t.code, t.value, t.table, db::holdsNumber(t.value)),
        {basis.sheet, basis.date});
    // Maps a code to its result row, so the three aggregates of a work row are read from the same
    // place; -1 marks a code without decided scores.
    QHash<QString, int> rowOf;
    for (int r = 0; r < rows.recordCount(); ++r)
        rowOf.insert(rows.value(r, 0).toString(), r);
    std::array<Values, 3> series;
    for (const WorkRow& row : basis.rows) {
        const int r = rowOf.value(row.code, -1);
        for (int a = 0; a < 3; ++a) {
            // Column 0 is the code, so aggregate a stands in column a + 1: the maximum, a = 1, is
            // read from column 2.
            const std::optional<double> value = r < 0 ? std::nullopt : numberOf(rows.value(r, a + 1));
            series[a].append(basis.kind == DataKind::Group ? scaled(basis, row, value) : value);
        }
    }
    return series;
}

// The date is passed apart from the basis so that earlier dates can be read over the same rows and
// scale. basis.date is not used here.
Values decidedScores(db::CompanyConnection& conn, const GraphBasis& basis, const QDate& date)
{
    const ScoreTable t = decidedTable(basis.kind);
    const QString sql = QStringLiteral("select %1, %2 from %3 where 社員Code = ? AND 評価シート名 = ? AND 基準日 = ?")
                            .arg(t.code, t.value, t.table);
    return completeByCode(basis, conn.query(sql, {basis.evaluatee, basis.sheet, date}));
}

QVector<PastDate> pastDates(db::CompanyConnection& conn, const QString& evaluatee, const QString& sheet,
                            const QDate& before)
{
    // The comparison is strict, so the date given as the limit is not among its own past dates.
    // Ascending order puts the most recent one last.
    const db::Recordset rows =
        conn.query(QStringLiteral("select H評価シート対応社員.基準日, Hデータ取込年月日集計.評価の内容 "
                                  "from Hデータ取込年月日集計 INNER JOIN H評価シート対応社員 "
                                  "ON Hデータ取込年月日集計.基準日 = H評価シート対応社員.基準日 "
                                  "where H評価シート対応社員.社員Code = ? AND H評価シート対応社員.評価シート名 = ? "
                                  "AND Hデータ取込年月日集計.区分 = '1' AND Hデータ取込年月日集計.基準日 < ? "
                                  "Order by Hデータ取込年月日集計.基準日"),
                   {evaluatee, sheet, before});
    QVector<PastDate> dates;
    for (int r = 0; r < rows.recordCount(); ++r)
        dates.append({QDate::fromString(rows.value(r, 0).toString(), Qt::ISODate), rows.value(r, 1).toString()});
    return dates;
}

void writeWorkTable(db::CompanyConnection& conn, const QString& table, const QVector<WorkRow>& rows,
                    const QVector<Column>& columns)
{
    QStringList names{QStringLiteral("Code"), QStringLiteral("評価要素")};
    for (const Column& column : columns)
        names.append(column.name);
    // Builds as many placeholders as there are names: two series columns give four, for code, name
    // and the two values. The parameters below must follow the same order.
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES (%3)")
                               .arg(table, names.join(QLatin1Char(',')),
                                    QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    db::inTransaction(conn, [&] {
        // Hgraph3B is created anew, so it need not exist beforehand. Any other table must already
        // exist with an ID and the named columns.
        if (table == QLatin1String("Hgraph3B")) {
            conn.execute(QStringLiteral("DROP TABLE IF EXISTS Hgraph3B"));
            conn.execute(createPastTable());
        } else {
            conn.execute(QStringLiteral("DELETE FROM ") + table);
        }
        for (int r = 0; r < rows.size(); ++r) {
            db::Params params{rows[r].code, rows[r].name};
            for (const Column& column : columns) {
                // A series shorter than the rows is filled up with NULL, and values beyond the
                // last row are ignored. An empty value is also stored as NULL, which keeps it
                // distinct from a score of 0.
                const std::optional<double> value = r < column.values.size() ? column.values[r] : std::nullopt;
                params.append(value ? QVariant(*value) : QVariant());
            }
            conn.execute(insert, params);
        }
    });
}

db::Recordset readWorkTable(db::CompanyConnection& conn, const QString& table)
{
    // ID grows with each insert, so sorting by it restores the row order of writeWorkTable and
    // with it the order of the spokes.
    return conn.query(QStringLiteral("select * from %1 order by ID").arg(table));
}

std::pair<QString, QString> firstEvaluator(db::CompanyConnection& conn, const GraphBasis& basis)
{
    // Reads the element scores whatever the basis' kind, unlike orderEvaluatorName, so element and
    // group graphs of the same basis name the same evaluator.
    const QVariant code = conn.scalar(
        QStringLiteral("select 評価者Code from H評価入力 where 社員Code = ? AND 評価順位 = '02' AND 評価シート名 = ? "
                       "AND 基準日 = ? AND 評価種別 = ? AND 評価者Code IS NOT NULL order by CAST(評価要素 AS INTEGER)"),
        {basis.evaluatee, basis.sheet, basis.date, basis.typeKey});
    if (code.isNull())
        return {};
    return {code.toString(), employeeName(conn, code.toString())};
}

QString employeeName(db::CompanyConnection& conn, const QString& code)
{
    return conn.scalar(QStringLiteral("select 氏名 from 履歴書テーブル where 社員Code = ?"), {code}).toString();
}

} // namespace graphs

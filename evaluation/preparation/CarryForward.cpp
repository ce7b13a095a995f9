#include "evaluation/preparation/CarryForward.h"

#include "schema/Schema.h"

#include <QStringList>

#include <iterator>
#include <utility>

namespace preparation {

namespace {

// Parameters shared by the numbered statements: ?1 the reference date d, ?2
// the type key, ?3 the key of the source rows of steps 1 and 2, ?4 the date
// the earlier-date filter compares with (d, or the one source date). The
// evaluator rows of step 2 name theirs (:date, :key, :sourceKey, :sourceDate).

const schema::TableDef& tableDef(const char* name)
{
    const schema::TableDef* table = schema::findTable(name);
    if (!table)
        throw db::DbError(QStringLiteral("表 %1 の定義がありません。").arg(QString::fromUtf8(name)));
    return *table;
}

// The name of a column by its position: the set-up tables are copied by
// position, so their layouts decide which columns a step reads and writes.
QString columnAt(const char* table, int position)
{
    const schema::TableDef& def = tableDef(table);
    if (position >= int(def.columns.size()))
        throw db::DbError(
            QStringLiteral("表 %1 に %2 番目の列がありません。").arg(QString::fromUtf8(table)).arg(position));
    return QString::fromStdString(def.columns[position].name);
}

// Every column but the first (which the database fills), in order.
QStringList copiedColumns(const char* table)
{
    QStringList names;
    const schema::TableDef& def = tableDef(table);
    for (size_t i = 1; i < def.columns.size(); ++i)
        names << QString::fromStdString(def.columns[i].name);
    return names;
}

// Where a score table keeps what step 2 copies.
struct ScoreTable {
    const char* name;
    const char* told;   // what the progress window calls its rows
    int element;        // 評価要素グループ or 評価要素; -1 when the table has none
    int integer;        // the copied whole number
    int text;           // the copied text
    bool integerScored; // the whole number is a score, which a new date starts without
};

// The group score starts at 0, "not entered": carried over, the last
// period's score made the new one look entered before anyone rated.
const ScoreTable kScoreTables[] = {
    {"H評価入力計得点", "計得点", -1, 4, 8, false},
    {"H評価入力要素グループ得点", "評価要素グループの得点", 4, 5, 9, true},
    {"H評価入力", "評価要素の得点", 4, 5, 10, false},
};

const ScoreTable& scoreTable(const char* name)
{
    for (const ScoreTable& table : kScoreTables) {
        if (qstrcmp(table.name, name) == 0)
            return table;
    }
    throw db::DbError(QStringLiteral("表 %1 は評価者の表ではありません。").arg(QString::fromUtf8(name)));
}

// The names of what step 2 reads and writes in a score table.
struct ScoreColumns {
    QString table;
    QString element; // empty when the table has none
    QString integer;
    QString text;
    bool integerScored = false;
};

ScoreColumns scoreColumns(const char* name)
{
    const ScoreTable& table = scoreTable(name);
    return {QString::fromUtf8(name), table.element >= 0 ? columnAt(name, table.element) : QString(),
            columnAt(name, table.integer), columnAt(name, table.text), table.integerScored};
}

// The work table the evaluator rows pass through, a keyed table of the
// connection's own: it keeps one row of each identity (employee, evaluator,
// order, element), the one of the lowest ID whatever order they come in,
// without sorting the whole source, and gives the rows back in identity
// order. A missing order or element is a key of its own (0, which no text
// equals), and so is a missing evaluator (''); the keys give the values back.
const QString kCreateCarryTable =
    QStringLiteral("CREATE TEMP TABLE hojoCarry (社員Code, evKey, orderKey, elemKey, whole, copied, id,"
                   " PRIMARY KEY (社員Code, evKey, orderKey, elemKey)) WITHOUT ROWID");

// Fills hojoCarry with the rows of the snapshot's employees at each one's
// latest source date: rows of :sourceKey, the date found by `earlierFilter`
// (on :sourceDate). The self-evaluation's evaluator is the employee himself; another order without an evaluator stays
// without one. The latest dates come first, one index seek per employee; then each employee's rows at his date are
// sought (CROSS JOIN keeps that order), not the table read whole.
QString fillCarrySql(const ScoreColumns& c, const QString& earlierFilter)
{
    // SQLite reads an upsert's ON CONFLICT after a bare "FROM src" as the ON
    // of a join: an INSERT ... SELECT with an upsert needs a WHERE clause,
    // even "WHERE true", or the statement does not prepare.
    return QStringLiteral("WITH latest AS MATERIALIZED ("
                          " SELECT m.社員Code, (SELECT MAX(t.基準日) FROM %1 AS t WHERE t.社員Code = m.社員Code"
                          "  AND t.評価種別 = :sourceKey AND t.%2) AS d"
                          " FROM (SELECT DISTINCT 社員Code FROM IdoChuusyutsuMax2) AS m),"
                          " src AS ("
                          " SELECT a.ID, a.社員Code,"
                          "  CASE WHEN a.評価順位 = '01' THEN a.社員Code ELSE NULLIF(a.評価者Code, '') END AS ev,"
                          "  a.評価順位, %3 AS elem, %4 AS whole, a.%5 AS copied"
                          " FROM latest AS l CROSS JOIN %1 AS a"
                          " ON a.社員Code = l.社員Code AND a.基準日 = l.d AND a.評価種別 = :sourceKey)"
                          " INSERT INTO temp.hojoCarry (社員Code, evKey, orderKey, elemKey, whole, copied, id)"
                          " SELECT 社員Code, COALESCE(ev, ''), IFNULL(評価順位, 0), IFNULL(elem, 0), whole, copied, ID"
                          " FROM src WHERE true"
                          " ON CONFLICT (社員Code, evKey, orderKey, elemKey) DO UPDATE SET whole = excluded.whole,"
                          " copied = excluded.copied, id = excluded.id WHERE excluded.id < hojoCarry.id")
        .arg(c.table, earlierFilter, c.element.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("a.") + c.element,
             c.integerScored ? QStringLiteral("0") : QStringLiteral("a.") + c.integer, c.text);
}

// Writes the rows of hojoCarry at :date under :key. With `leaveExisting`, a
// row whose identity already stands there is left out. An empty evaluator
// key is a missing evaluator, but for the self-evaluation, whose evaluator is
// the employee.
QString writeCarrySql(const ScoreColumns& c, bool leaveExisting)
{
    const bool hasElement = !c.element.isEmpty();
    QString sql;
    if (leaveExisting)
        sql = QStringLiteral("WITH existing AS MATERIALIZED ("
                             " SELECT 社員Code, COALESCE(評価者Code, '') AS ev, 評価順位%2 FROM %1"
                             " WHERE 評価種別 = :key AND 基準日 = :date)")
                  .arg(c.table, hasElement ? QStringLiteral(", ") + c.element + QStringLiteral(" AS elem") : QString());
    sql += QStringLiteral(" INSERT INTO %1 (社員Code, 評価者Code, 評価順位%2, %3, %4, 基準日, 評価種別)"
                          " SELECT r.社員Code, CASE WHEN r.evKey = '' AND r.orderKey IS NOT '01' THEN NULL"
                          " ELSE r.evKey END, NULLIF(r.orderKey, 0)%5, r.whole, r.copied, :date, :key"
                          " FROM temp.hojoCarry AS r")
               .arg(c.table, hasElement ? QStringLiteral(", ") + c.element : QString(), c.integer, c.text,
                    hasElement ? QStringLiteral(", NULLIF(r.elemKey, 0)") : QString());
    if (leaveExisting)
        sql += QStringLiteral(" LEFT JOIN existing AS x ON x.社員Code = r.社員Code AND x.ev = r.evKey"
                              " AND x.評価順位 = r.orderKey%1 WHERE x.社員Code IS NULL")
                   .arg(hasElement ? QStringLiteral(" AND x.elem = r.elemKey") : QString());
    return sql;
}

} // namespace

CarryForward::CarryForward(db::CompanyConnection& conn, const QDate& date, const QString& key, Source source)
    : m_conn(conn), m_date(db::dates::iso(date)), m_key(key), m_source(std::move(source))
{
}

QString CarryForward::earlierFilter(const QString& placeholder) const
{
    return (m_source.date ? QStringLiteral("基準日 = ") : QStringLiteral("基準日 < ")) + placeholder;
}

QVariant CarryForward::sourceDateParam() const
{
    return m_source.date ? QVariant(db::dates::iso(*m_source.date)) : QVariant(m_date);
}

void CarryForward::runAll(const StepProgress& progress)
{
    const std::pair<const char*, void (CarryForward::*)()> steps[] = {
        {"評価シートの対応社員", &CarryForward::sheetAssignments},  {"評価者", &CarryForward::evaluatorRows},
        {"評価シートごとの設定", &CarryForward::perSheetSetUp},     {"システムの設定", &CarryForward::systemSwitches},
        {"調整区分と調整グループ", &CarryForward::adjustmentSetUp},
    };
    static_assert(std::size(steps) == kStepCount);
    m_progress = progress;
    for (int i = 0; i < kStepCount; ++i) {
        m_step = {QString::fromUtf8(steps[i].first), i, kStepCount};
        if (m_progress)
            m_progress(m_step);
        // Called through a local: GCC 12's bounds check of a member call on
        // steps[i].second reads the index unset (-fsanitize=bounds).
        const auto step = steps[i].second;
        (this->*step)();
    }
    m_progress = {};
}

void CarryForward::tellPart(const QString& part, int partDone, int partCount) const
{
    if (!m_progress)
        return;
    StepTold told = m_step;
    told.step = QStringLiteral("%1（%2）").arg(m_step.step, part);
    told.partDone = partDone;
    told.partCount = partCount;
    m_progress(told);
}

void CarryForward::sheetAssignments()
{
    const char* table = "H評価シート対応社員";
    const QString first = columnAt(table, 8);
    const QString second = columnAt(table, 9);
    // Of the employee's rows at the source date only the first is used; its
    // positions 8 and 9 go together, or neither when 8 is empty. Each
    // snapshot employee's latest date is one index seek, his first row there
    // another (CROSS JOIN keeps the employees outside).
    const QString sql =
        QStringLiteral(
            "WITH latest AS MATERIALIZED ("
            " SELECT m.社員Code, (SELECT MAX(t.基準日) FROM H評価シート対応社員 AS t WHERE t.社員Code = m.社員Code"
            "  AND t.評価種別 = ?3 AND t.%3) AS d"
            " FROM (SELECT DISTINCT 社員Code FROM IdoChuusyutsuMax2) AS m),"
            " src AS ("
            " SELECT a.社員Code, a.評価シート名, a.%1 AS p8, a.%2 AS p9"
            " FROM latest AS l CROSS JOIN H評価シート対応社員 AS a"
            " ON a.ID = (SELECT MIN(f.ID) FROM H評価シート対応社員 AS f WHERE f.社員Code = l.社員Code AND f.基準日 = l.d"
            "  AND f.評価種別 = ?3)),"
            " existing AS MATERIALIZED (SELECT 社員Code FROM H評価シート対応社員 WHERE 評価種別 = ?2 AND 基準日 = ?1)"
            " INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別, %1, %2)"
            " SELECT src.社員Code, src.評価シート名, ?1, ?2,"
            "  CASE WHEN COALESCE(src.p8, '') <> '' THEN src.p8 ELSE '' END,"
            "  CASE WHEN COALESCE(src.p8, '') <> '' THEN src.p9 ELSE '' END"
            " FROM src LEFT JOIN existing ON existing.社員Code = src.社員Code"
            " WHERE existing.社員Code IS NULL")
            .arg(first, second, earlierFilter());
    m_conn.execute(sql, {m_date, m_key, m_source.key, sourceDateParam()});
}

void CarryForward::evaluatorRows()
{
    for (int table = 0; table < int(std::size(kScoreTables)); ++table)
        evaluatorRowsOf(table);
}

void CarryForward::evaluatorRowsOf(int table)
{
    const ScoreTable& def = kScoreTables[table];
    const ScoreColumns columns = scoreColumns(def.name);
    // Rows whose identity already stands at d are left out; the test is only
    // needed when d holds rows of the table.
    const bool dateHasRows =
        m_conn
            .scalar(
                QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE 基準日 = ? AND 評価種別 = ?)").arg(columns.table),
                {m_date, m_key})
            .toBool();

    // Each table's fill and write are parts of the step: on a large company
    // they last seconds each, the largest table's many.
    const int parts = 2 * int(std::size(kScoreTables));
    const QString told = QString::fromUtf8(def.told);
    m_conn.execute(QStringLiteral("DROP TABLE IF EXISTS temp.hojoCarry"));
    m_conn.execute(kCreateCarryTable);
    tellPart(told + QStringLiteral("の読み込み"), 2 * table, parts);
    db::RepeatedStatement(m_conn, fillCarrySql(columns, earlierFilter(QStringLiteral(":sourceDate"))))
        .runNamed(fillValues());
    tellPart(told + QStringLiteral("の書き込み"), 2 * table + 1, parts);
    db::RepeatedStatement(m_conn, writeCarrySql(columns, dateHasRows)).runNamed(writeValues());
    m_conn.execute(QStringLiteral("DROP TABLE temp.hojoCarry"));
}

db::NamedParams CarryForward::fillValues() const
{
    return {{QStringLiteral("sourceKey"), m_source.key}, {QStringLiteral("sourceDate"), sourceDateParam()}};
}

db::NamedParams CarryForward::writeValues() const
{
    return {{QStringLiteral("date"), m_date}, {QStringLiteral("key"), m_key}};
}

void CarryForward::perSheetSetUp()
{
    perSheetTable("H評価シート対応グループ", "評価シート名");
    perSheetTable("H評価入力可・付加テーブル", "評価シート");
    perSheetTable("H評価者ウエイトグループ", "評価シート名");
}

void CarryForward::perSheetTable(const char* name, const char* sheetColumn)
{
    const QString t = QString::fromUtf8(name);
    const QString sheet = QString::fromUtf8(sheetColumn);
    m_conn.execute(QStringLiteral("DELETE FROM hojoX"));
    m_conn.execute(QStringLiteral("INSERT INTO hojoX (評価シート名, MAX基準日)"
                                  " SELECT %2, MAX(基準日) FROM %1 WHERE %3 GROUP BY %2")
                       .arg(t, sheet, earlierFilter(QStringLiteral("?"))),
                   {sourceDateParam()});
    const QStringList columns = copiedColumns(name);
    QStringList values;
    for (const QString& column : columns)
        values << (column == QStringLiteral("基準日") ? QStringLiteral("?1") : QStringLiteral("a.") + column);
    // Every row of the sheet at its source date, unless the sheet already has
    // rows of this table at d.
    m_conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3"
                                  " FROM %1 AS a INNER JOIN hojoX AS h"
                                  " ON a.%4 = h.評価シート名 AND a.基準日 = h.MAX基準日"
                                  " WHERE NOT EXISTS (SELECT 1 FROM %1 AS t WHERE t.%4 = a.%4 AND t.基準日 = ?1)"
                                  " ORDER BY a.ID")
                       .arg(t, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), sheet),
                   {m_date});
}

void CarryForward::systemSwitches()
{
    const char* name = "H評価制度グループＹＮ";
    const QStringList columns = copiedColumns(name);
    QStringList values;
    for (const QString& column : columns)
        values << (column == QStringLiteral("基準日") ? QStringLiteral("?1") : column);
    const QString source =
        m_source.date ? QStringLiteral("?2")
                      : QStringLiteral("(SELECT MAX(基準日) FROM %1 WHERE 基準日 < ?1)").arg(QString::fromUtf8(name));
    m_conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE 基準日 = %4"
                                  " AND NOT EXISTS (SELECT 1 FROM %1 WHERE 基準日 = ?1) ORDER BY ID LIMIT 1")
                       .arg(QString::fromUtf8(name), columns.join(QStringLiteral(", ")),
                            values.join(QStringLiteral(", ")), source),
                   m_source.date ? db::Params{m_date, db::dates::iso(*m_source.date)} : db::Params{m_date});
}

void CarryForward::adjustmentSetUp()
{
    // The categories' source date serves the groups too.
    QVariant sourceDate;
    if (m_source.date) {
        const QString date = db::dates::iso(*m_source.date);
        if (m_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM H調整区分 WHERE 基準日 = ?"), {date}).toInt() > 0)
            sourceDate = date;
    } else {
        sourceDate = m_conn.scalar(QStringLiteral("SELECT MAX(基準日) FROM H調整区分 WHERE 基準日 < ?"), {m_date});
    }
    if (sourceDate.isNull())
        return;

    const QStringList categoryColumns = copiedColumns("H調整区分"); // Code, 調整区分, 表示, 基準日, 評価種別
    const QStringList groupColumns =
        copiedColumns("H調整グループ名"); // Code, 調整グループ名, 表示, 調整区分, 基準日, 評価種別
    // The rows of the key at the source date, or every row of that date when
    // the key has none there; a code that stands twice is taken once, from
    // its first row; codes already at d under the key are left as they are.
    const QString copy =
        QStringLiteral("WITH pool AS (SELECT * FROM %1 WHERE 基準日 = ?3 AND (評価種別 = ?2 OR NOT EXISTS"
                       "  (SELECT 1 FROM %1 WHERE 基準日 = ?3 AND 評価種別 = ?2))),"
                       " ranked AS (SELECT pool.*, ROW_NUMBER() OVER (PARTITION BY %2 ORDER BY ID) AS rn FROM pool),"
                       " existing AS MATERIALIZED (SELECT %2 FROM %1 WHERE 基準日 = ?1 AND 評価種別 = ?2)"
                       " INSERT INTO %1 (%3, 基準日, 評価種別) SELECT %4, ?1, ?2 FROM ranked AS r"
                       " WHERE r.rn = 1 AND NOT EXISTS (SELECT 1 FROM existing AS x WHERE %5) ORDER BY r.ID");
    const auto run = [&](const char* table, const QStringList& identity, const QStringList& copied) {
        QStringList prefixed;
        QStringList same;
        for (const QString& column : copied)
            prefixed << QStringLiteral("r.") + column;
        for (const QString& column : identity)
            same << QStringLiteral("x.%1 = r.%1").arg(column);
        m_conn.execute(copy.arg(QString::fromUtf8(table), identity.join(QStringLiteral(", ")),
                                copied.join(QStringLiteral(", ")), prefixed.join(QStringLiteral(", ")),
                                same.join(QStringLiteral(" AND "))),
                       {m_date, m_key, sourceDate});
    };
    run("H調整区分", {categoryColumns[0]}, categoryColumns.mid(0, 3));
    run("H調整グループ名", {groupColumns[0], groupColumns[3]}, groupColumns.mid(0, 4));
}

} // namespace preparation

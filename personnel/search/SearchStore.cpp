/*
 * Turns search conditions into one of four statements, runs it, and prepares the tables that the
 * printed lists and sheets read. list() lets searchStatement() choose the shape, builds the
 * snapshot if that shape joins one, and only then runs the query. For output on everyone listed,
 * fillNarrowedEmployees() has to come before buildPostings(), which takes its employees from 社員絞込.
 * Values typed by the user travel as parameters, kept in the order of their placeholders.
 */
#include "personnel/search/SearchStore.h"

#include "common/OwnTables.h"
#include "common/ReferenceDateSnapshot.h"
#include "common/Retirement.h"
#include "personnel/record/EmployeeRows.h"
#include "platform/db/Like.h"
#include "platform/db/StoredTypes.h"
#include "schema/Postings.h"

namespace personnel {

namespace {

// The condition text of a search, its columns named for the shape's tables.
class ConditionText {
public:
    // Each part must hold exactly one placeholder, so that parts and parameters stay in step.
    void add(const QString& part, const QVariant& value)
    {
        m_parts << part;
        m_params << value;
    }
    // Both bounds are included and each is optional: 30 to 39 adds ">= ?" with 30 and "<= ?" with
    // 39, while a missing bound adds nothing. An empty age or service fails either comparison.
    void addRange(const QString& column, const std::optional<int>& from, const std::optional<int>& to)
    {
        if (from)
            add(column + QStringLiteral(" >= ?"), *from);
        if (to)
            add(column + QStringLiteral(" <= ?"), *to);
    }
    bool isEmpty() const { return m_parts.isEmpty(); }
    QString text() const { return m_parts.join(QStringLiteral(" AND ")); }
    const db::Params& params() const { return m_params; }

private:
    QStringList m_parts;
    db::Params m_params;
};

// Decides between the posting and the age shape: a master code can be compared only where
// IdoChuusyutsuMax2 is joined.
bool hasMasterCondition(const SearchConditions& c)
{
    for (const QString& code : c.masterCodes) {
        if (!code.isEmpty())
            return true;
    }
    return false;
}

// The snapshot table name goes before 年齢 and 勤続年数 only. The master conditions name
// IdoChuusyutsuMax2 outright, so a search with a master code has to use the posting shape.
ConditionText conditionsFor(const SearchConditions& c, const QString& snapshotTable)
{
    ConditionText where;
    if (!c.reading.isEmpty()) {
        const db::ReadingCondition reading =
            db::readingStartsWith(QStringLiteral("履歴書テーブル.フリガナ"), c.reading);
        where.add(reading.sql, reading.pattern);
    }
    if (!c.sexCode.isEmpty())
        where.add(QStringLiteral("履歴書テーブル.性別 = ?"), c.sexCode);
    // The same index picks the entered code and its posting column, so masterCodes must follow the
    // order of schema::kPostingParts.
    for (int i = 0; i < kMasterCount; ++i) {
        if (!c.masterCodes[i].isEmpty())
            where.add(QStringLiteral("IdoChuusyutsuMax2.%1 = ?").arg(masterNameColumn(i)), c.masterCodes[i]);
    }
    where.addRange(snapshotTable + QStringLiteral(".年齢"), c.ageFrom, c.ageTo);
    where.addRange(snapshotTable + QStringLiteral(".勤続年数"), c.serviceFrom, c.serviceTo);
    return where;
}

// The code decides alone: other conditions and the reference date are ignored, but a retired
// employee is still not found.
SearchStatement codeStatement(const SearchConditions& c)
{
    return {SearchShape::Code,
            QStringLiteral("select 社員Code,氏名 from 履歴書テーブル where %1 AND 社員Code = ?"
                           " Order by CLng(社員Code)")
                .arg(retirement::stillEmployed()),
            {c.employeeCode}};
}

// Reads 履歴書テーブル directly and needs no snapshot. People hired after the reference date are left
// out.
SearchStatement allCurrentStatement(const SearchConditions& c)
{
    return {SearchShape::AllCurrent,
            QStringLiteral("select 社員Code,フリガナ,氏名,性別,婚姻区分,世帯主区分,生年月日,入社日,最終学歴,郵便番号,"
                           "住所1,住所2,電話番号,fax番号,出身地,住宅区分,採用区分,自由1,自由2,自由3,自由4,自由5"
                           " from 履歴書テーブル where %1 AND 入社日 <= ? Order by CLng(社員Code)")
                .arg(retirement::stillEmployed()),
            {db::dates::iso(c.referenceDate)}};
}

// A shape that joins the personnel record with a snapshot table: its columns
// and join, then the conditions on the snapshot's columns.
SearchStatement conditionalStatement(const SearchConditions& c, SearchShape shape, const QString& snapshotTable,
                                     const QString& columnsAndJoin)
{
    // The condition text must not be empty, or the statement would contain two ANDs in a row;
    // searchStatement() sends a search without conditions to allCurrentStatement() first.
    const ConditionText where = conditionsFor(c, snapshotTable);
    SearchStatement statement{
        shape,
        QStringLiteral("select 履歴書テーブル.社員Code,履歴書テーブル.氏名,履歴書テーブル.フリガナ,"
                       "履歴書テーブル.性別,%1 where %2 AND %3"
                       " AND 履歴書テーブル.入社日 <= ? Order by CLng(履歴書テーブル.社員Code)")
            .arg(columnsAndJoin, retirement::stillEmployed(QStringLiteral("履歴書テーブル")), where.text()),
        where.params()};
    // Added last because the placeholder for 入社日 stands behind those of the conditions.
    statement.params << db::dates::iso(c.referenceDate);
    return statement;
}

// An employee without a posting at the date stays in the join with empty
// posting columns, which fail every condition on them.
SearchStatement postingStatement(const SearchConditions& c)
{
    return conditionalStatement(c, SearchShape::Posting, QStringLiteral("IdoChuusyutsuMax2"),
                                QStringLiteral("IdoChuusyutsuMax2.社員区分,IdoChuusyutsuMax2.所属大,"
                                               "IdoChuusyutsuMax2.所属小,IdoChuusyutsuMax2.役職,IdoChuusyutsuMax2.職種,"
                                               "IdoChuusyutsuMax2.コース,IdoChuusyutsuMax2.MAXIdoubi,"
                                               "IdoChuusyutsuMax2.年齢,IdoChuusyutsuMax2.勤続年数"
                                               " from 履歴書テーブル LEFT JOIN IdoChuusyutsuMax2"
                                               " on 履歴書テーブル.社員Code = IdoChuusyutsuMax2.社員Code"));
}

// Serves searches by reading, sex, age or service without a master code. The inner join leaves out
// an employee without a row in IdoChuusyutsuNen, even when only the reading was entered.
SearchStatement ageStatement(const SearchConditions& c)
{
    return conditionalStatement(c, SearchShape::Age, QStringLiteral("IdoChuusyutsuNen"),
                                QStringLiteral("IdoChuusyutsuNen.年齢,IdoChuusyutsuNen.勤続年数 from 履歴書テーブル"
                                               " INNER JOIN IdoChuusyutsuNen"
                                               " ON IdoChuusyutsuNen.社員Code = 履歴書テーブル.社員Code"));
}

// The snapshot of every current employee at the date that the posting and
// age shapes read. An employee without a birth or hire date keeps an empty
// age or service, so that only a range condition leaves them out.
snapshot::Request searchSnapshot(const QDate& date, bool postings)
{
    snapshot::Request request;
    // Postings, ages and service are all taken at the one date of the search.
    request.referenceDate = request.ageDate = request.serviceDate = date;
    request.kept = snapshot::Kept::NotRetired;
    request.missingDates = snapshot::MissingDates::LeaveEmpty;
    // False for the age shape, which reads no postings and so spares that work.
    request.rebuildPostings = postings;
    return request;
}

// The texts as a JSON array of strings, what json_each reads: escaped as JSON
// asks, written in one pass (a list of every employee's code is long).
QString jsonArray(const QStringList& texts)
{
    QString json;
    // Nine characters per text leave room for six beside two quotes and a comma, and two more for
    // the brackets. Longer texts merely make the string grow.
    json.reserve(texts.size() * 9 + 2);
    json += u'[';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            json += u',';
        json += u'"';
        for (QChar c : texts.at(i)) {
            if (c == u'"' || c == u'\\')
                json += u'\\';
            if (c.unicode() < 0x20)
                json += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                json += c;
        }
        json += u'"';
    }
    json += u']';
    return json;
}

} // namespace

// `index` must lie within schema::kPostingParts; masterNameColumn() reads the matching column from
// the same entry.
QString masterTable(int index)
{
    return QString::fromUtf8(schema::kPostingParts.at(index).master);
}

QString masterNameColumn(int index)
{
    return QString::fromUtf8(schema::kPostingParts.at(index).column);
}

// The first match wins. An employee code gives Code whatever else is set; no condition gives
// AllCurrent; a sex with a master code gives Posting; an age range alone gives Age.
SearchStatement searchStatement(const SearchConditions& conditions)
{
    if (!conditions.employeeCode.isEmpty())
        return codeStatement(conditions);
    // Built without a table name just to see whether any condition is set; the text is thrown away
    // and built again for the chosen shape.
    if (conditionsFor(conditions, {}).isEmpty())
        return allCurrentStatement(conditions);
    if (hasMasterCondition(conditions))
        return postingStatement(conditions);
    return ageStatement(conditions);
}

db::Recordset SearchStore::list(const SearchConditions& conditions)
{
    const SearchStatement statement = searchStatement(conditions);
    // Must run before the query, which joins the tables built here. The other two shapes read
    // 履歴書テーブル alone.
    if (statement.shape == SearchShape::Posting || statement.shape == SearchShape::Age)
        snapshot::build(m_conn, searchSnapshot(conditions.referenceDate, statement.shape == SearchShape::Posting));
    return m_conn.query(statement.sql, statement.params);
}

db::Recordset SearchStore::masterList(int index)
{
    // Qualified because the member function hides the free function of the same name.
    return personnel::masterList(m_conn, masterTable(index), masterNameColumn(index));
}

db::Recordset SearchStore::masterListAt(int index, const QDate& date, const QString& department)
{
    QStringList where;
    db::Params params;
    QString columns = QStringLiteral("Code,") + masterNameColumn(index);
    // Sections are listed within one department, so 所属大 is both a condition and a column here. For
    // the other masters `department` is not used.
    if (index == Section) {
        columns = QStringLiteral("所属大,Code,所属小,設定年月日");
        where << QStringLiteral("所属大 = ?");
        params << department;
    }
    // An invalid date drops this condition and lists entries of any date. For a section with a
    // valid date the filter reads " where 所属大 = ? AND 設定年月日 <= ?", with the parameters in that
    // order.
    if (date.isValid()) {
        where << QStringLiteral("設定年月日 <= ?");
        params << db::dates::iso(date);
    }
    const QString filter =
        where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" AND "));
    return m_conn.query(QStringLiteral("select %1 from %2%3 Order by %4")
                            .arg(columns, masterTable(index), filter, db::numericCodeOrder(QStringLiteral("Code"))),
                        params);
}

void SearchStore::fillNarrowedEmployees(const QStringList& codes)
{
    // The codes go in as one JSON parameter, so their number does not change the statement or its
    // count of placeholders.
    const QString list = jsonArray(codes);
    // Emptying and refilling form one transaction, so a failed insert does not leave the list
    // empty.
    db::inTransaction(m_conn, [&] {
        owntables::use(m_conn, "社員絞込");
        m_conn.execute(QStringLiteral("DELETE FROM 社員絞込"));
        // `key` is the position in the array, so the rows are inserted in the order of `codes`. An
        // empty list gives [] and leaves the table empty.
        m_conn.execute(QStringLiteral("INSERT INTO 社員絞込 (社員Code) SELECT value FROM json_each(?) ORDER BY key"),
                       {list});
    });
}

void SearchStore::buildPostings(ListScope scope, const QDate& date, const QString& code)
{
    // Starts from the search's own settings, so retired employees are not kept;
    // RetireeStore::buildPostings does not set this.
    snapshot::Request request = searchSnapshot(date, true);
    if (scope == ListScope::AllListed) {
        request.coverage = snapshot::Coverage::NarrowedEmployees;
        request.names = snapshot::Names::AllRows;
    } else {
        // For one employee the ages are neither rebuilt nor written to the postings, and names are
        // requested for `code` alone. Call again before making a list for somebody else.
        request.rebuildAges = false;
        request.columns = snapshot::PostingColumns::WithoutAges;
        request.names = snapshot::Names::OneEmployee;
        request.nameEmployee = code;
    }
    snapshot::build(m_conn, request);
}

} // namespace personnel

/*
 * Finds the evaluatees offered for the result graphs and tests whether a chosen one has his
 * evaluators set. buildSnapshot fills the tables of the reference date; list joins
 * IdoChuusyutsuMax3 from them, so it has to run afterwards unless an employee code is typed.
 * masterList supplies the choices for the posting conditions, and evaluatorsComplete compares the
 * sheet's switches with the evaluatee's score rows. The sheet and the dates given at construction
 * are shared by these steps.
 */
#include "evaluation/graphs/EvaluateeSearchStore.h"

#include "common/ReferenceDateSnapshot.h"
#include "common/Retirement.h"
#include "evaluation/workflow/NamedPostings.h"
#include "platform/db/Like.h"
#include "schema/Postings.h"

namespace graphs {

namespace {

// Carries one placeholder, so the reference date has to be the first parameter of a statement
// whose condition starts with this text. The outer brackets keep the OR together when AND
// conditions follow.
const QString kEmployedAt = QStringLiteral("(%1 OR (%2 AND 履歴書テーブル.退職日 >= ?))")
                                .arg(retirement::stillEmployed(QStringLiteral("履歴書テーブル")),
                                     retirement::retired(QStringLiteral("履歴書テーブル")));

} // namespace

EvaluateeSearchStore::EvaluateeSearchStore(db::CompanyConnection& conn, const QString& sheet,
                                           const QDate& referenceDate, const QDate& ageDate, const QDate& serviceDate)
    : m_conn(conn), m_sheet(sheet), m_date(referenceDate), m_ageDate(ageDate), m_serviceDate(serviceDate)
{
}

void EvaluateeSearchStore::buildSnapshot()
{
    // Sharing one transaction keeps a new snapshot from standing beside postings built for another
    // date or sheet.
    db::inTransaction(m_conn, [this] {
        snapshot::build(m_conn, snapshot::evaluationRequest(m_date, m_ageDate, m_serviceDate));
        workflow::buildNamedPostings(m_conn, {m_date, workflow::PostingsSource::Sheet, m_sheet});
    });
}

db::Recordset EvaluateeSearchStore::list(const SearchConditions& conditions)
{
    // This branch reads the personnel table without the join to IdoChuusyutsuMax3, which is why
    // the sheet does not limit it; the employment test still applies.
    if (!conditions.employeeCode.isEmpty()) {
        return m_conn.query(QStringLiteral("select 社員Code,氏名 from 履歴書テーブル where ") + kEmployedAt +
                                QStringLiteral(" AND 社員Code = ? Order by CAST(社員Code AS INTEGER)"),
                            {m_date, conditions.employeeCode});
    }
    QString where = kEmployedAt;
    db::Params params{m_date};
    if (!conditions.reading.isEmpty()) {
        const db::ReadingCondition reading =
            db::readingStartsWith(QStringLiteral("履歴書テーブル.フリガナ"), conditions.reading);
        where += QStringLiteral(" AND ") + reading.sql;
        // Parameters are appended in the order in which their placeholders enter the text. Moving
        // one without the other would bind a value to the wrong condition.
        params.append(reading.pattern);
    }
    if (conditions.sex) {
        where += QStringLiteral(" AND 履歴書テーブル.性別 = ?");
        params.append(*conditions.sex);
    }
    for (std::size_t k = 0; k < schema::kPostingPartCount; ++k) {
        if (conditions.codes[k].isEmpty())
            continue;
        where +=
            QStringLiteral(" AND IdoChuusyutsuMax3.%1 = ?").arg(QString::fromUtf8(schema::kPostingParts[k].column));
        // The column name comes from the constant table and goes into the text, while the code is
        // bound. An empty code adds neither.
        params.append(conditions.codes[k]);
    }
    return m_conn.query(QStringLiteral("select IdoChuusyutsuMax3.社員Code,履歴書テーブル.氏名 from 履歴書テーブル "
                                       "INNER JOIN IdoChuusyutsuMax3 on 履歴書テーブル.社員Code = "
                                       "IdoChuusyutsuMax3.社員Code where ") +
                            where + QStringLiteral(" Order by CAST(IdoChuusyutsuMax3.社員Code AS INTEGER)"),
                        params);
}

db::Recordset EvaluateeSearchStore::masterList(int combo, const QString& department)
{
    const schema::PostingPart& part = schema::kPostingParts.at(combo);
    // Sections depend on a department, so index 2 needs a second condition; the other combos share
    // the statement below.
    if (combo == 2) {
        return m_conn.query(QStringLiteral("select Code,所属小 from 所属小マスタ where 所属大 = ? AND 設定年月日 <= ? "
                                           "Order by CAST(Code AS INTEGER)"),
                            {department, m_date});
    }
    return m_conn.query(QStringLiteral("select Code,%1 from %2 where 設定年月日 <= ? Order by CAST(Code AS INTEGER)")
                            .arg(QString::fromUtf8(part.column), QString::fromUtf8(part.master)),
                        {m_date});
}

MaybeRefusal EvaluateeSearchStore::evaluatorsComplete(const QString& evaluatee, const QString& typeKey)
{
    const db::Recordset switches = m_conn.query(
        QStringLiteral("select * from H評価入力可・付加テーブル where 評価シート = ? AND 基準日 = ? order by ID"),
        {m_sheet, m_date});
    if (switches.recordCount() == 0)
        return Refusal{QStringLiteral("評価シートの評価者の設定がありません。"), QStringLiteral("未設定"),
                       ui::Icon::Critical};
    int switchedOn = 0;
    // The switches are read by position: columns 1 to 11, with column 0 passed over. A NULL reads
    // as 0 and counts as off.
    for (int k = 1; k <= 11; ++k)
        switchedOn += switches.value(0, k).toInt() != 0 ? 1 : 0;
    const db::Recordset rows =
        m_conn.query(QStringLiteral("select 評価者Code from H評価入力計得点 where 評価シート名 = ? AND 社員Code = ? "
                                    "AND 評価種別 = ? AND 基準日 = ? Order by CAST(評価順位 AS INTEGER)"),
                     {m_sheet, evaluatee, typeKey, m_date});
    // The test compares counts: three switches on with two score rows is refused, three with three
    // goes on to the evaluator codes.
    if (switchedOn > rows.recordCount())
        return Refusal{QStringLiteral("「被評価者⇔評価シート対応」に戻って設定してください。"),
                       QStringLiteral("未設定"), ui::Icon::Critical};
    for (int r = 0; r < rows.recordCount(); ++r) {
        // A NULL becomes an empty string here, so a missing code and a blank one are refused
        // alike.
        if (rows.value(r, 0).toString().isEmpty())
            return Refusal{QStringLiteral("評価者が未設定です。先に評価者を設定してください。"),
                           QStringLiteral("未設定"), ui::Icon::Critical};
    }
    return std::nullopt;
}

} // namespace graphs

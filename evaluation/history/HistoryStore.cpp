/*
 * Supplies the form's lists, checks a run's conditions and fills the work table HHyou13. A run
 * goes through checkConditions, which looks at nothing but the values in Conditions, then
 * prepareRun, which rebuilds the snapshot and reads the kinds of the chosen dates, and then one of
 * the two fills, whose rows historyRows returns. The snapshot is shared and employees() rebuilds
 * it too, so the last rebuild decides whom a fill sees. HHyou13 is shared as well: the time series
 * and the scale check replace each other's rows. The checks stop at the first refusal.
 */
#include "evaluation/history/HistoryStore.h"

#include "common/Messages.h"
#include "common/ReferenceDateSnapshot.h"
#include "evaluation/history/HistorySql.h"
#include "platform/base/Format.h"
#include "platform/db/StoredTypes.h"

namespace history {

namespace {

const QString kNobody = QStringLiteral("該当者はいません。");

QString slashDate(const QDate& date)
{
    return text::formatDate(date, QStringLiteral("yyyy/m/d"));
}

// The grade as the transfers hold it, its number without leading zeros ("3"):
// the run's check takes a grade typed "03" as 3, and so do the statements.
QString storedGrade(const QString& typed)
{
    // A text that is no number, such as the empty grade of a run by position, comes back unchanged
    // instead of turning into "0".
    bool number = false;
    const int grade = typed.toInt(&number);
    return number ? QString::number(grade) : typed;
}

Refusal critical(const QString& text, const QString& title)
{
    return {text, title, ui::Icon::Critical};
}

// Emptiness is tested before the range, so that a blank box gets its own message. A run over all
// employees skips the test of the list, because it takes its employees from the snapshot and not
// from the grid.
std::optional<RunRefusal> checkGrade(const Conditions& c)
{
    if (c.grade.isEmpty())
        return RunRefusal{critical(QStringLiteral("等級を入力してください。"), QStringLiteral("等級入力の確認")),
                          Focus::Grade};
    bool number = false;
    // "03" is read as 3 and passes; "0" and "21" are numbers but fall outside 1 to 20 and are
    // refused.
    const int grade = c.grade.toInt(&number);
    if (!number || grade < 1 || grade > 20)
        return RunRefusal{inputRefusal(QStringLiteral("1～20を入力してください。")), Focus::Grade};
    if (c.scope == Scope::OneEmployee && c.listedEmployees == 0)
        return RunRefusal{{kNobody, QStringLiteral("確認"), ui::Icon::Information}, Focus::Grade};
    return std::nullopt;
}

// The code comes from a choice and not from typing, so there is no range to test, just whether a
// position was chosen.
std::optional<RunRefusal> checkPosition(const Conditions& c)
{
    if (c.positionCode.isEmpty())
        return RunRefusal{critical(QStringLiteral("役職を指定してください。"), QStringLiteral("役職指定の確認")),
                          Focus::Position};
    if (c.scope == Scope::OneEmployee && c.listedEmployees == 0)
        return RunRefusal{{kNobody, QStringLiteral("確認"), ui::Icon::Information}, Focus::Position};
    return std::nullopt;
}

// The total needs neither sheet nor element. By element, the sheet is tested first because the
// elements offered depend on it; both refusals leave the focus at None.
std::optional<RunRefusal> checkElement(const Conditions& c)
{
    if (c.mode == ScoreMode::Total)
        return std::nullopt;
    if (c.sheetCode.isEmpty())
        return RunRefusal{
            critical(QStringLiteral("評価シートを指定してください。"), QStringLiteral("評価シート指定の確認"))};
    if (c.elementCode.isEmpty())
        return RunRefusal{
            critical(QStringLiteral("評価要素を指定してください。"), QStringLiteral("評価要素指定の確認"))};
    return std::nullopt;
}

// The kind of a registered date, or the refusal that names what is wrong.
std::variant<DateKind, RunRefusal> kindOf(db::CompanyConnection& conn, const QDate& date)
{
    db::Recordset row = conn.query(QStringLiteral("SELECT 区分 FROM Hデータ取込年月日集計 WHERE 基準日 = ? LIMIT 1"),
                                   {db::dates::iso(date)});
    const QString title = QStringLiteral("基準日の確認");
    if (row.recordCount() == 0)
        return RunRefusal{critical(QStringLiteral("基準日 %1 は登録されていません。").arg(slashDate(date)), title)};
    // Compared as text. A null kind becomes an empty text, matches neither case and ends in the
    // refusal below, which quotes the kind found.
    const QString kind = row.value(0, 0).toString();
    if (kind == QStringLiteral("1"))
        return DateKind::InputRoad;
    if (kind == QStringLiteral("2"))
        return DateKind::Combined;
    return RunRefusal{critical(QStringLiteral("基準日 %1 のデータ区分「%2」は扱えません。\n"
                                              "区分が 1（評価入力・調整）か 2（結合）の基準日を指定してください。")
                                   .arg(slashDate(date), kind),
                               title)};
}

// The picked employee must still stand in the grade or position at the
// current date: the list was built when its field was left, maybe at another
// date.
bool pickedEmployeeFits(db::CompanyConnection& conn, const Conditions& c)
{
    const bool byGrade = c.selection == Selection::Grade;
    // The column name is put into the text because a name cannot be bound; it is one of two
    // literals, and the values themselves are bound. The join makes an employee without a row in
    // 履歴書テーブル count as not fitting.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM IdoChuusyutsuMax2 AS s"
                                       " INNER JOIN 履歴書テーブル AS r ON r.社員Code = s.社員Code"
                                       " WHERE s.社員Code = ? AND s.%1 = ?")
                            .arg(byGrade ? QStringLiteral("等級") : QStringLiteral("役職"));
    // Expects the grade as storedGrade leaves it: prepareRun passes the run's conditions, where
    // "03" has already become "3".
    return conn.scalar(sql, {c.employeeCode, byGrade ? c.grade : c.positionCode}).toInt() > 0;
}

// The list the employee was picked from was built at another current date,
// grade or position than the run's: it is built again as its field is left.
RunRefusal pickedEmployeeMisfits(const Conditions& c)
{
    const bool byGrade = c.selection == Selection::Grade;
    // The three texts go in through one arg call, so a "%2" inside a name would not be taken for a
    // placeholder.
    const QString text =
        QStringLiteral(
            "選択した社員（%1）は、基準日【現在】の%2に当てはまりません。\n%3、社員の一覧を作り直してください。")
            .arg(c.employeeName,
                 byGrade ? QStringLiteral("等級「%1」").arg(c.grade) : QStringLiteral("役職「%1」").arg(c.positionName),
                 byGrade ? QStringLiteral("等級を入力し直してEnterキーを押し") : QStringLiteral("役職を選び直し"));
    return {{text, QStringLiteral("確認"), ui::Icon::Information}, byGrade ? Focus::Grade : Focus::Position};
}

// The first dates are refilled before the INSERT runs. The DELETE has to come before it too:
// historyRows reads the table without a filter, so rows of an earlier run would show up in the
// output.
void writeHistory(db::CompanyConnection& conn, const Run& run, const HistorySql& rows)
{
    refillFirstDates(conn, run);
    conn.execute(QStringLiteral("DELETE FROM HHyou13"));
    conn.execute(rows.text, rows.params);
}

// In the caller's transaction (a list run's), or in one of its own.
void fillHistory(db::CompanyConnection& conn, const Run& run, const HistorySql& rows)
{
    // With a transaction already open nothing is begun or committed here: the caller's commit or
    // rollback decides over these rows too.
    if (conn.inTransaction())
        writeHistory(conn, run, rows);
    else
        db::inTransaction(conn, [&] { writeHistory(conn, run, rows); });
}

} // namespace

db::Recordset referenceDates(db::CompanyConnection& conn, const QDate& upTo)
{
    // The form reads the date from column 0 of these rows, so it relies on 基準日 being the table's
    // first column.
    return conn.query(QStringLiteral("SELECT * FROM Hデータ取込年月日集計 WHERE 基準日 <= ? ORDER BY 基準日"),
                      {db::dates::iso(upTo)});
}

db::Recordset positions(db::CompanyConnection& conn, const QDate& upTo)
{
    return conn.query(QStringLiteral("SELECT Code, 役職 FROM 役職マスタ WHERE 設定年月日 <= ? ORDER BY ") +
                          db::numericCodeOrder(QStringLiteral("Code")),
                      {db::dates::iso(upTo)});
}

db::Recordset sheets(db::CompanyConnection& conn)
{
    return conn.query(QStringLiteral("SELECT Code, 評価シート名 FROM H評価シート名 WHERE 表示 <> 0 ORDER BY ") +
                      db::numericCodeOrder(QStringLiteral("Code")));
}

db::Recordset elements(db::CompanyConnection& conn, const QString& sheetCode)
{
    return conn.query(QStringLiteral("SELECT Code, 評価要素名 FROM H評価要素 WHERE 評価シート = ? ORDER BY ") +
                          db::numericCodeOrder(QStringLiteral("Code")),
                      {sheetCode});
}

void rebuildSnapshot(db::CompanyConnection& conn, const QDate& date)
{
    // One date serves as reference date and as both calculation dates, so postings, ages and years
    // of service agree with each other.
    snapshot::Request request = snapshot::evaluationRequest(date, date, date);
    request.missingDates = snapshot::MissingDates::LeaveEmpty;
    snapshot::build(conn, request);
}

db::Recordset employees(db::CompanyConnection& conn, const QDate& date, Selection selection, const QString& value)
{
    // The rebuild must come before the query, which reads the postings from IdoChuusyutsuMax2. It
    // also moves the shared snapshot to this date for whoever reads it next.
    rebuildSnapshot(conn, date);
    const QString condition =
        selection == Selection::Grade ? QStringLiteral("s.等級 = ?") : QStringLiteral("p.Code = ?");
    // The inner joins leave out an employee whose position code is not in 役職マスタ or who has no row
    // in 履歴書テーブル, even when the list is made by grade.
    return conn.query(QStringLiteral("SELECT s.社員Code, r.氏名, p.Code, s.等級"
                                     " FROM (役職マスタ AS p INNER JOIN IdoChuusyutsuMax2 AS s ON p.Code = s.役職)"
                                     " INNER JOIN 履歴書テーブル AS r ON s.社員Code = r.社員Code"
                                     " WHERE %1 ORDER BY CLng(s.社員Code)")
                          .arg(condition),
                      {selection == Selection::Grade ? storedGrade(value) : value});
}

KeptDates keepDatesUpTo(const std::array<QDate, kSlots>& chosen, const QDate& currentDate)
{
    KeptDates kept{chosen, std::nullopt};
    QStringList takenOut;
    for (QDate& date : kept.dates) {
        // A date equal to the current date stays. With 2000/4/1 as current date, 2000/4/1 is kept
        // and 2000/4/2 is cleared in its own slot; the other slots do not move up.
        if (date.isValid() && date > currentDate) {
            takenOut << slashDate(date);
            date = QDate();
        }
    }
    if (!takenOut.isEmpty())
        kept.note = Refusal{QStringLiteral("基準日【現在】より後の基準日を「表示する基準日」から外しました。\n%1")
                                .arg(takenOut.join(u'、')),
                            QStringLiteral("確認"), ui::Icon::Information};
    return kept;
}

MaybeRefusal checkCurrentDate(const QString& typed)
{
    const QString label = QStringLiteral("･･･基準日【現在】");
    // A text of blanks counts as missing, not as a wrong date.
    if (typed.trimmed().isEmpty())
        return inputRefusal(messages::kRequired + label);
    if (!db::dates::parse(typed).isValid())
        return inputRefusal(messages::kDateInvalid + label);
    return std::nullopt;
}

MaybeRefusal checkDuplicate(const std::array<QDate, kSlots>& dates, int slot)
{
    const QDate& date = dates[slot];
    // Two invalid dates compare equal, so without this return two empty slots would be reported as
    // duplicates.
    if (!date.isValid())
        return std::nullopt;
    for (int other = 0; other < kSlots; ++other) {
        if (other != slot && dates[other] == date)
            return inputRefusal(QStringLiteral("基準日が重複しています。"));
    }
    return std::nullopt;
}

MaybeRefusal checkUnconfirmed(db::CompanyConnection& conn, const QDate& date)
{
    const qint64 open = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM H評価入力計得点＿決定"
                                                   " WHERE 基準日 = ? AND 最終評価 IS NULL"),
                                    {db::dates::iso(date)})
                            .toLongLong();
    // A date without any rows in the table also counts 0 and passes.
    if (open == 0)
        return std::nullopt;
    const QString d = slashDate(date);
    // The first arg fills both places of %1 with the date, the second fills %2 with the count.
    return critical(QStringLiteral("%1 のデータの中に評価未確定者が %2 人います。\n先に%1 の確定処理を行ってください。")
                        .arg(d)
                        .arg(open),
                    QStringLiteral("未確定データあり"));
}

std::optional<RunRefusal> checkConditions(const Conditions& c)
{
    if (!c.currentDate.isValid())
        return RunRefusal{critical(QStringLiteral("基準日【現在】を入力してください。"), QStringLiteral("未入力"))};
    if (std::none_of(c.dates.begin(), c.dates.end(), [](const QDate& d) { return d.isValid(); }))
        return RunRefusal{critical(QStringLiteral("１つ以上の基準日を指定してください。"), QStringLiteral("未指定"))};
    if (auto refused = c.selection == Selection::Grade ? checkGrade(c) : checkPosition(c))
        return refused;
    return checkElement(c);
}

// The snapshot is rebuilt before the picked employee is tested, since that test reads it. The
// dates are then looked up slot by slot, and the first one that is unregistered or of another kind
// ends the preparation.
std::variant<Run, RunRefusal> prepareRun(db::CompanyConnection& conn, const Conditions& conditions)
{
    Run run{conditions, {}};
    run.conditions.grade = storedGrade(conditions.grade);
    rebuildSnapshot(conn, conditions.currentDate);
    if (conditions.scope == Scope::OneEmployee && !pickedEmployeeFits(conn, run.conditions))
        return pickedEmployeeMisfits(run.conditions);
    for (int slot = 0; slot < kSlots; ++slot) {
        // An empty slot keeps its initial kind, so kinds[slot] means something just where
        // filled(slot) holds.
        if (!run.filled(slot))
            continue;
        auto kind = kindOf(conn, conditions.dates[slot]);
        if (auto* refused = std::get_if<RunRefusal>(&kind))
            return *refused;
        run.kinds[slot] = std::get<DateKind>(kind);
    }
    return run;
}

// Expects a run from prepareRun with the snapshot still at its current date; a rebuild at another
// date in between would change the employees and their first dates.
void fillTimeSeries(db::CompanyConnection& conn, const Run& run)
{
    fillHistory(conn, run, timeSeriesInsert(run));
}

void fillScaleCheck(db::CompanyConnection& conn, const Run& run)
{
    fillHistory(conn, run, scaleCheckInsert(run));
}

db::Recordset historyRows(db::CompanyConnection& conn)
{
    // Ordered by the number in the code, so that 9 comes before 10, which an order by text would
    // reverse.
    return conn.query(QStringLiteral("SELECT * FROM HHyou13 ORDER BY CLng(社員Code)"));
}

QString conditionLine(const Conditions& c, const QString& dateFormat)
{
    QString line = QStringLiteral("基準日【現在】：") + text::formatDate(c.currentDate, dateFormat);
    // The + binds tighter than the ?:, so the element's name and the closing bracket belong to the
    // second branch alone. For a total by grade 3 the line goes on "／点数表示：得点計／等級：3".
    line += c.mode == ScoreMode::Total ? QStringLiteral("／点数表示：得点計")
                                       : QStringLiteral("／点数表示：評価要素別（") + c.elementName + u'）';
    line += c.selection == Selection::Grade ? QStringLiteral("／等級：") + c.grade
                                            : QStringLiteral("／役職：") + c.positionName;
    if (c.scope == Scope::OneEmployee)
        line += u'／' + c.employeeName;
    return line;
}

QString firstDateHeading(Selection selection)
{
    return selection == Selection::Grade ? QStringLiteral("現等級初任日") : QStringLiteral("現役職初任日");
}

} // namespace history

#pragma once
// The data of the result graphs: the evaluatee's sheet and its rating scale,
// one row per evaluation element or element group of that sheet, and the
// series drawn over those rows. Every series is a plain function that returns
// one value per row (empty where nothing is known); rows and source values
// are paired by their codes. Element-group values are scaled to the sheet's
// rating scale: S × score ÷ the group's full score.

#include "common/Refusal.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <optional>
#include <variant>

namespace graphs {

enum class DataKind { Element, Group };
enum class Aggregate { Average, Maximum, Minimum };

using Values = QVector<std::optional<double>>;

// A value or the refusal that stands in its place.
template <class T> using Checked = std::variant<T, Refusal>;

// One spoke of a graph: an element or an element group of the sheet.
struct WorkRow {
    QString code;
    QString name;
    double fullScore = 0; // groups only
};

// Everything a series needs: whose scores, on which sheet, at which date and
// type, by element or by group, over which rows and on which scale (none for
// elements of a sheet whose scale code is not one of "1" to "12").
struct GraphBasis {
    QString evaluatee;
    QString sheet;
    QDate date;
    QString typeKey;
    DataKind kind = DataKind::Element;
    std::optional<double> scaleTop;
    QVector<WorkRow> rows;
};

// ---- The road to the graphs ---------------------------------------------------
// The offered sheets (Code, 評価シート名) in the numeric order of their codes:
// every offered sheet, or only those combined with the evaluation type.
db::Recordset offeredSheets(db::CompanyConnection& conn, bool allSheets, const QString& typeKey);
bool sheetHasElements(db::CompanyConnection& conn, const QString& sheet);
// The attribute panel of the evaluatee at the snapshot's date: one row (or
// none) with the columns 社員Code, 氏名, 性別, 婚姻区分, 世帯主区分, 最終学歴,
// 年齢, 勤続年数, 社員区分, 所属大, 役職, 職種, コース, 等級, 号俸, 評語 (names of
// the codes).
db::Recordset attributePanel(db::CompanyConnection& conn, const QString& evaluatee);

// The top S of a rating scale by its code "1" to "12"; none for any other text.
std::optional<double> scaleTop(const QString& scaleCode);

// The evaluatee's own sheet: the one sheet of his element-group score rows at
// the date and type. Refused when he has none or several.
Checked<QString> evaluateeSheet(db::CompanyConnection& conn, const QString& evaluatee, const QDate& date,
                                const QString& typeKey);
// The name of the sheet of the code.
QString sheetName(db::CompanyConnection& conn, const QString& sheet);
// Rows of the first evaluator's element-group scores at the date and type:
// the element-group view is offered from three on.
int firstEvaluatorGroupRows(db::CompanyConnection& conn, const QString& evaluatee, const QDate& date,
                            const QString& typeKey);
// The switches of evaluation orders "01" to "11" of the sheet at the date.
// Refused when the sheet has no switch row at the date.
Checked<std::array<bool, 11>> orderSwitches(db::CompanyConnection& conn, const QString& sheet, const QDate& date);
// The top of the sheet's element rating scale, for a graph of the kind; none
// when its scale code is not one of "1" to "12": elements are drawn as scored,
// on an axis that follows their values. Refused when the sheet is unknown, and
// for groups without a top: their scores are drawn scaled by it.
Checked<std::optional<double>> sheetScaleTop(db::CompanyConnection& conn, const QString& sheet, DataKind kind);
// The sheet's elements or groups in the numeric order of their codes.
QVector<WorkRow> workRows(db::CompanyConnection& conn, const QString& sheet, DataKind kind);

// ---- The evaluator comparison (scores as the evaluators gave them) ----------
// The average, maximum or minimum over every order but the self-evaluation.
Values evaluatorAggregate(db::CompanyConnection& conn, const GraphBasis& basis, Aggregate aggregate);
// The scores of one evaluation order ("01" self, "02" first evaluator, ...,
// "11" multi-rater 7). Empty throughout unless the order has exactly one
// score per row; an order without rows is an empty series.
Values orderScores(db::CompanyConnection& conn, const GraphBasis& basis, const QString& order);
// The name of the order's evaluator ("" when the order has no evaluator).
QString orderEvaluatorName(db::CompanyConnection& conn, const GraphBasis& basis, const QString& order);

// ---- Decided scores (colleague and past comparisons) ------------------------
// The average, maximum and minimum (in this order) of the decided scores of
// everyone on the sheet at the basis' date, any evaluation type.
std::array<Values, 3> decidedAggregates(db::CompanyConnection& conn, const GraphBasis& basis);
// The evaluatee's decided scores at `date`. Empty throughout unless he has
// exactly one decided score per row.
Values decidedScores(db::CompanyConnection& conn, const GraphBasis& basis, const QDate& date);

// The earlier reference dates of the input road (oldest first) at which the
// evaluatee was on the sheet, with the text registered with each date.
struct PastDate {
    QDate date;
    QString content;
};
QVector<PastDate> pastDates(db::CompanyConnection& conn, const QString& evaluatee, const QString& sheet,
                            const QDate& before);

// ---- Work tables --------------------------------------------------------------
// A named series column of a work table.
struct Column {
    QString name;
    Values values;
};
// Empties the work table (Hgraph3B: dropped and created) and writes one row
// per work row with its code, name and the columns, in one transaction; a
// failure leaves the table as it was and throws db::DbError.
void writeWorkTable(db::CompanyConnection& conn, const QString& table, const QVector<WorkRow>& rows,
                    const QVector<Column>& columns);
// The work table's rows in the order they were written.
db::Recordset readWorkTable(db::CompanyConnection& conn, const QString& table);

// The evaluatee's first evaluator (order "02") at the date and type, for the
// export's folder: {code, name}; both empty when there is none.
std::pair<QString, QString> firstEvaluator(db::CompanyConnection& conn, const GraphBasis& basis);
// 氏名 of the personnel record ("" when the code has no record).
QString employeeName(db::CompanyConnection& conn, const QString& code);

} // namespace graphs

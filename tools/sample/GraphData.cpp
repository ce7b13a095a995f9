// Multi-raters in the sample company: on the supervisors' sheet at the date
// in adjustment, three colleagues of each evaluatee rate him as multi-raters
// 1 to 3 (evaluation orders "05" to "07"), close to his first evaluator's
// ratings, so that the result graphs show every kind of evaluator.

#include "tools/sample/Sample.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace sample {

namespace {

const QString kSheet = QStringLiteral("2");
const QDate kDate(2025, 10, 1);
const QString kTypeKey = QStringLiteral("10");
const char* const kOrders[] = {"05", "06", "07"};
constexpr int kTop = 5; // the sheet's element scale runs from 1 to 5 points

struct SheetShape {
    QStringList elements;               // element codes in order
    QHash<QString, QString> groupOf;    // element -> group
    QHash<QString, int> weightOf;       // element -> weight
    QStringList groups;                 // group codes in order
    QHash<QString, double> fullScoreOf; // group -> full score
};

SheetShape shapeOf(db::Database& db)
{
    SheetShape shape;
    db::Recordset elements = db.query(
        "SELECT Code, 評価要素グループ, ウエイト FROM H評価要素 WHERE 評価シート = ? ORDER BY CAST(Code AS INTEGER)",
        {kSheet});
    for (int r = 0; r < elements.recordCount(); ++r) {
        const QString code = elements.value(r, 0).toString();
        shape.elements << code;
        shape.groupOf.insert(code, elements.value(r, 1).toString());
        shape.weightOf.insert(code, elements.value(r, 2).toInt());
    }
    db::Recordset groups = db.query(
        "SELECT Code, 満点 FROM H評価要素グループ名 WHERE 評価シート = ? ORDER BY CAST(Code AS INTEGER)", {kSheet});
    for (int r = 0; r < groups.recordCount(); ++r) {
        shape.groups << groups.value(r, 0).toString();
        shape.fullScoreOf.insert(groups.value(r, 0).toString(), groups.value(r, 1).toDouble());
    }
    return shape;
}

double round1(double v)
{
    return std::round(v * 10.0) / 10.0;
}

// One multi-rater's ratings of one evaluatee: his entries per element, per
// group and in total.
void writeRater(Writer& w, const SheetShape& shape, const QString& evaluatee, const QString& rater,
                const QString& order, const QHash<QString, int>& points)
{
    const QVariantMap common{{"社員Code", evaluatee},  {"評価者Code", rater}, {"評価順位", order},
                             {"評価シート名", kSheet}, {"基準日", kDate},     {"評価種別", kTypeKey}};
    QHash<QString, int> raw;
    QHash<QString, int> counts;
    for (const QString& element : shape.elements) {
        QVariantMap row = common;
        row.insert("評価要素", element);
        row.insert("ウエイト", shape.weightOf.value(element));
        row.insert("入力区分", 1);
        row.insert("入力日", kDate.addDays(14));
        row.insert("評価", QString(QStringLiteral("ABCDE").at(kTop - points.value(element))));
        row.insert("評価点", points.value(element));
        w.insert("H評価入力", row);
        raw[shape.groupOf.value(element)] += points.value(element);
        ++counts[shape.groupOf.value(element)];
    }
    int rawTotal = 0;
    double total = 0;
    for (const QString& group : shape.groups) {
        const double converted =
            round1(raw.value(group) / double(kTop * std::max(1, counts.value(group))) * shape.fullScoreOf.value(group));
        QVariantMap row = common;
        row.insert("評価要素グループ", group);
        row.insert("得点", int(std::lround(converted)));
        row.insert("換算得点", converted);
        row.insert("素点合計", raw.value(group));
        w.insert("H評価入力要素グループ得点", row);
        rawTotal += raw.value(group);
        total += converted;
    }
    QVariantMap row = common;
    row.insert("ウエイト", 0);
    row.insert("合計得点", rawTotal);
    row.insert("換算得点", round1(total));
    w.insert("H評価入力計得点", row);
}

struct FirstRating {
    QString element;
    int points = 0;
};

// The first evaluator's ratings of every evaluatee on the sheet, read in one
// pass (a query per evaluatee would scan the whole input table each time).
QHash<QString, QList<FirstRating>> firstEvaluatorRatings(db::Database& db)
{
    QHash<QString, QList<FirstRating>> ratings;
    db::Recordset rows = db.query("SELECT 社員Code, 評価要素, 評価点 FROM H評価入力 WHERE 評価順位 = '02' "
                                  "AND 評価シート名 = ? AND 基準日 = ? ORDER BY ID",
                                  {kSheet, kDate});
    for (int r = 0; r < rows.recordCount(); ++r)
        ratings[rows.value(r, 0).toString()].append({rows.value(r, 1).toString(), rows.value(r, 2).toInt()});
    return ratings;
}

} // namespace

void writeMultiRaters(Writer& w)
{
    db::Database& db = w.file(schema::DbFile::Evaluation);
    const SheetShape shape = shapeOf(db);
    db::Recordset evaluatees =
        db.query("SELECT 社員Code FROM H評価シート対応社員 WHERE 評価シート名 = ? AND 基準日 = ? ORDER BY 社員Code",
                 {kSheet, kDate});
    // The multi-raters are colleagues of any level, taken in turn.
    db::Recordset staff =
        db.query("SELECT 社員Code FROM H評価シート対応社員 WHERE 基準日 = ? ORDER BY 社員Code", {kDate});
    const int n = staff.recordCount();
    if (n <= 3)
        return;
    const QHash<QString, QList<FirstRating>> firstRatings = firstEvaluatorRatings(db);
    for (int i = 0; i < evaluatees.recordCount(); ++i) {
        const QString evaluatee = evaluatees.value(i, 0).toString();
        const QList<FirstRating> first = firstRatings.value(evaluatee);
        for (int k = 0; k < 3; ++k) {
            QHash<QString, int> points;
            for (int r = 0; r < first.size(); ++r) {
                const int shift = (i * 7 + k * 3 + r) % 3 - 1;
                points.insert(first[r].element, std::clamp(first[r].points + shift, 1, kTop));
            }
            QString rater = staff.value((i * 3 + k) % n, 0).toString();
            if (rater == evaluatee)
                rater = staff.value((i * 3 + k + 3) % n, 0).toString();
            writeRater(w, shape, evaluatee, rater, kOrders[k], points);
        }
    }
    db.execute("UPDATE H評価入力可・付加テーブル SET 多面評価１ = 1, 多面評価２ = 1, 多面評価３ = 1 "
               "WHERE 評価シート = ? AND 基準日 = ?",
               {kSheet, kDate});
}

} // namespace sample

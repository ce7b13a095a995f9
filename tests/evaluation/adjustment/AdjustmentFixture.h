#pragma once
// The sample company with a small, known set of evaluatees, evaluators and
// scores at one date, for the error check and the confirmation; or the
// sample's own data at one of its dates.

#include "tests/evaluation/EvaluationFixture.h"

namespace adjtest {

inline const QDate kDate(2026, 4, 1);

class AdjustmentFixture : public evaltest::EvaluationFixture {
protected:
    // The sample's data at one of its dates, with its snapshot.
    static void openDate(const QDate& date)
    {
        context::current().evaluation.referenceDate = date;
        context::current().evaluation.typeKey = evaltest::kTypeKey;
        buildSnapshot(date);
    }

    // The context of the normal confirmation of the sample's category 1 at
    // its second date, with the words of its total scale.
    static void confirmCategory1()
    {
        openDate(evaltest::kSecondDate);
        context::EvaluationContext& evaluation = context::current().evaluation;
        evaluation.confirmationMode = context::ConfirmationMode::Normal;
        evaluation.adjustmentCategoryCode = QStringLiteral("1");
        evaluation.ratingWordType =
            conn()
                .scalar(QStringLiteral("SELECT s.合計の評価段階 FROM H評価入力計得点＿決定 AS d INNER JOIN"
                                       " H評価シート名 AS s ON s.Code = d.評価シート名 WHERE d.基準日 = ?"
                                       " AND d.調整区分 = '1' LIMIT 1"),
                        {db::dates::iso(evaltest::kSecondDate)})
                .toString();
    }

    // The stored final ratings of category 1 at the second date, in the order
    // of their rows, "-" for none.
    static QString storedFinals()
    {
        return conn()
            .scalar(QStringLiteral("SELECT group_concat(COALESCE(最終評価, '-'), '') FROM (SELECT 最終評価"
                                   " FROM H評価入力計得点＿決定 WHERE 基準日 = ? AND 調整区分 = '1' ORDER BY ID)"),
                    {db::dates::iso(evaltest::kSecondDate)})
            .toString();
    }

    static void addPerson(const QString& code, const QString& name)
    {
        conn().execute(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 退職フラグ, 氏名, 生年月日, 入社日)"
                                      " VALUES (?, 0, ?, '1980-01-01', '2000-04-01')"),
                       {code, name});
    }

    static void assign(const QString& evaluatee, const QString& category, const QString& sheet = QStringLiteral("1"))
    {
        conn().execute(QStringLiteral("INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別,"
                                      " 調整区分, 調整グループ) VALUES (?, ?, ?, '10', ?, '1')"),
                       {evaluatee, sheet, db::dates::iso(kDate), category});
    }

    // A total score; an empty evaluator is stored as NULL.
    static void score(const QString& evaluatee, const QString& evaluator, const QString& order, double value)
    {
        conn().execute(
            QStringLiteral("INSERT INTO H評価入力計得点 (社員Code, 評価者Code, 評価順位, 換算得点,"
                           " 評価シート名, 基準日, 評価種別) VALUES (?, ?, ?, ?, '1', ?, '10')"),
            {evaluatee, evaluator.isEmpty() ? QVariant() : QVariant(evaluator), order, value, db::dates::iso(kDate)});
    }

    static void elementScore(const QString& evaluatee, const QString& evaluator, const QString& element,
                             const QString& word, double points)
    {
        conn().execute(QStringLiteral("INSERT INTO H評価入力 (社員Code, 評価者Code, 評価順位, 評価要素, 評価, 評価点,"
                                      " 評価シート名, 基準日, 評価種別) VALUES (?, ?, '02', ?, ?, ?, '1', ?, '10')"),
                       {evaluatee, evaluator, element, word, points, db::dates::iso(kDate)});
    }

    static void decided(const QString& evaluatee, const QString& category, double adjusted,
                        const QVariant& finalWord = {}, const QString& sheet = QStringLiteral("1"),
                        const QString& group = QStringLiteral("1"))
    {
        conn().execute(QStringLiteral("INSERT INTO H評価入力計得点＿決定 (社員Code, 基準日, 評価種別, 調整後得点,"
                                      " 合計評価, 調整区分, 調整グループ, 評価シート名, 最終評価)"
                                      " VALUES (?, ?, '10', ?, 'C', ?, ?, ?, ?)"),
                       {evaluatee, db::dates::iso(kDate), adjusted, category, group, sheet, finalWord});
    }

    static QStringList column(const QString& sql, const db::Params& params = {})
    {
        db::Recordset rs = conn().query(sql, params);
        QStringList out;
        for (int row = 0; row < rs.recordCount(); ++row) {
            QStringList fields;
            for (int f = 0; f < rs.fieldCount(); ++f)
                fields << rs.value(row, f).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace adjtest

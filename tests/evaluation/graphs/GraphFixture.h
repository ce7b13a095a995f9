#pragma once
// The sample company with its history of confirmed dates, open at the
// adjustment date, with an evaluatee of the supervisors' sheet (rated by
// multi-raters) who was on that sheet at earlier dates too.

#include "evaluation/graphs/GraphStore.h"
#include "tests/evaluation/EvaluationFixture.h"

namespace graphtest {

inline const QDate kPastDate(2024, 10, 1);
inline const QString kSheet = QStringLiteral("2");

class GraphFixture : public evaltest::EvaluationFixture {
protected:
    QString writeCompany() override
    {
        sample::Options options;
        options.employees = 20;
        options.withWage = false;
        options.withBonus = false;
        options.withHistory = true;
        sample::makeCompany(shell::dataFolder(), QStringLiteral("グラフテスト"), options);
        return QStringLiteral("グラフテスト");
    }

    void SetUp() override
    {
        EvaluationFixture::SetUp();
        context::EvaluationContext& evaluation = context::current().evaluation;
        evaluation.referenceDate = evaltest::kSecondDate;
        evaluation.ageDate = evaltest::kSecondDate;
        evaluation.serviceDate = evaltest::kSecondDate;
        evaluation.sheetCode = kSheet;
        evaluation.sheetName = QStringLiteral("監督職評価シート");
        evaluatee = conn()
                        .scalar(QStringLiteral("SELECT 社員Code FROM H評価シート対応社員 WHERE 評価シート名 = ? "
                                               "AND 基準日 IN ('2024-10-01', '2025-04-01', '2025-10-01') "
                                               "GROUP BY 社員Code HAVING count(DISTINCT 基準日) = 3 ORDER BY 社員Code"),
                                {kSheet})
                        .toString();
        ASSERT_FALSE(evaluatee.isEmpty());
        evaluation.evaluateeCode = evaluatee;
        evaluation.evaluateeName = graphs::employeeName(conn(), evaluatee);
    }

    graphs::GraphBasis basis(graphs::DataKind kind) const
    {
        graphs::GraphBasis b{evaluatee, kSheet, evaltest::kSecondDate, evaltest::kTypeKey, kind, 5, {}};
        b.rows = graphs::workRows(conn(), kSheet, kind);
        return b;
    }

    // One value per row of a plain query (code, value) in the sheet's code order.
    static graphs::Values plain(const QString& sql, const db::Params& params, const graphs::GraphBasis& b)
    {
        const db::Recordset rows = conn().query(sql, params);
        graphs::Values values;
        for (const graphs::WorkRow& row : b.rows) {
            std::optional<double> value;
            for (int r = 0; r < rows.recordCount(); ++r) {
                if (rows.value(r, 0).toString() == row.code && !rows.value(r, 1).isNull())
                    value = rows.value(r, 1).toDouble();
            }
            values.append(value);
        }
        return values;
    }

    QString evaluatee;
};

} // namespace graphtest

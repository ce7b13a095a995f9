#pragma once
// The sample company at its date in adjustment, with the snapshot built and
// the general-staff evaluatees the sample gave gaps: 0 without an order-"03"
// evaluator, 1 with a group score of 0 and the invalid word "Ａ", 2 with an
// empty self rating and no adjustment category, 3 without an assignment, 4
// and 5 with an empty and an unknown combining method.

#include "evaluation/checklists/CheckLists.h"
#include "tests/evaluation/EvaluationFixture.h"

namespace checktest {

using checklists::CheckList;
using checklists::Variant;

class CheckListFixture : public evaltest::EvaluationFixture {
protected:
    void SetUp() override
    {
        EvaluationFixture::SetUp();
        buildSnapshot(evaltest::kSecondDate);
        const QString at = QStringLiteral(" AND 基準日 = '2025-10-01'");
        for (const QString& where :
             {QStringLiteral("H評価入力計得点 WHERE 評価者Code IS NULL AND 評価順位 = '03'"),
              QStringLiteral("H評価入力要素グループ得点 WHERE 得点 = 0"),
              QStringLiteral("H評価シート対応社員 WHERE 調整区分 IS NULL"),
              QStringLiteral("IdoChuusyutsuMax2 m WHERE NOT EXISTS (SELECT 1 FROM H評価シート対応社員 a"
                             " WHERE a.社員Code = m.社員Code AND a.基準日 = '2025-10-01')"),
              QStringLiteral("H評価シート対応社員 WHERE 結合方法 = ''"),
              QStringLiteral("H評価シート対応社員 WHERE 結合方法 = '09'")}) {
            const bool snapshotRow = where.startsWith(QStringLiteral("Ido"));
            staff << conn()
                         .scalar(QStringLiteral("SELECT 社員Code FROM ") + where + (snapshotRow ? QString() : at))
                         .toString();
        }
        staff.removeAll(QString());
        ASSERT_GE(staff.size(), 6);
    }

    QString categoryOf(const QString& code) const
    {
        return conn()
            .scalar(QStringLiteral("SELECT 社員区分 FROM IdoChuusyutsuMax2 WHERE 社員Code = ?1"), {code})
            .toString();
    }

    // The choice of lists 01 to 05 and 07 for the category of an evaluatee,
    // on the general-staff sheet.
    checklists::ListChoice choiceFor(const QString& code) const
    {
        checklists::ListChoice choice;
        choice.referenceDate = evaltest::kSecondDate;
        choice.typeKey = evaltest::kTypeKey;
        choice.categoryCode = categoryOf(code);
        choice.sheetCode = QStringLiteral("1");
        choice.multiRaters = true;
        return choice;
    }

    static checklists::ListTexts texts()
    {
        return {QStringLiteral("正社員"), QStringLiteral("一般職評価シート"), QStringLiteral("定期評価"),
                QStringLiteral("一般職")};
    }

    // The list's definition; fails on a refusal.
    static reports::ListDefinition definition(CheckList list, Variant variant, const checklists::ListChoice& choice)
    {
        auto result = checklists::checkListDefinition(conn(), list, variant, choice, texts());
        if (auto* refusal = std::get_if<Refusal>(&result)) {
            ADD_FAILURE() << refusal->text.toStdString();
            return {};
        }
        return std::get<reports::ListDefinition>(std::move(result));
    }

    // The list's report as the run shows it.
    static report::Document run(CheckList list, Variant variant, const checklists::ListChoice& choice)
    {
        std::optional<report::Document> doc = reports::buildList(conn(), definition(list, variant, choice));
        if (!doc) {
            ADD_FAILURE() << "no report";
            return report::Document(report::Layout{});
        }
        return std::move(*doc);
    }

    // The printed text of a column in every row of a report.
    static QStringList column(const report::Document& doc, const QString& name)
    {
        QStringList values;
        const int c = doc.rows().columnIndex(name);
        for (int r = 0; r < doc.rows().recordCount(); ++r)
            values << doc.rows().value(r, c).toString();
        return values;
    }

    // The row of a report whose column holds the value; -1 when none.
    static int rowWhere(const report::Document& doc, const QString& name, const QString& value)
    {
        return column(doc, name).indexOf(value);
    }

    static QString caption(const report::Document& doc, const QString& item)
    {
        return doc.layout().findItem(item)->caption;
    }

    static bool visible(const report::Document& doc, const QString& item)
    {
        return doc.layout().findItem(item)->visible;
    }

    QStringList staff;
};

} // namespace checktest

/*
 * Supplies rows for the choice boxes and tests a run's choices, both depending on the selected
 * list: list 06 works with scales, every other list with employee categories and sheets. Each row
 * query for a choice has a companion naming the column to show, and the two must branch alike.
 * check() only tests texts for being empty and reads nothing from the database.
 */
#include "evaluation/checklists/CheckListFormStore.h"

#include "platform/db/StoredTypes.h"

namespace checklists {

CheckListFormStore::CheckListFormStore(db::CompanyConnection& conn, std::optional<CheckList> list)
    : m_conn(conn), m_list(list)
{
}

bool CheckListFormStore::offersSecondChoice() const
{
    // An empty m_list equals none of these, so no second choice is offered without a selected
    // list.
    return m_list == CheckList::List02 || m_list == CheckList::List03 || m_list == CheckList::List04 || scaleList();
}

db::Recordset CheckListFormStore::firstChoices() const
{
    // The parentheses let the order clause follow either SELECT; without them + would bind to the
    // second one only.
    return m_conn.query((scaleList()
                             ? QStringLiteral("select Code,評語タイプ from H評語タイプ Order by ")
                             : QStringLiteral("select Code,社員区分,設定年月日 from 社員区分マスタ Order by ")) +
                        db::numericCodeOrder(QStringLiteral("Code")));
}

QString CheckListFormStore::firstShownColumn() const
{
    return scaleList() ? QStringLiteral("評語タイプ") : QStringLiteral("社員区分");
}

db::Recordset CheckListFormStore::secondChoices() const
{
    return m_conn.query(
        (scaleList() ? QStringLiteral("select Code,評語タイプ from H評語タイプ2 Order by ")
                     : QStringLiteral("select Code,評価シート名 from H評価シート名 where 表示 <> 0 Order by ")) +
        db::numericCodeOrder(QStringLiteral("Code")));
}

QString CheckListFormStore::secondShownColumn() const
{
    return scaleList() ? QStringLiteral("評語タイプ") : QStringLiteral("評価シート名");
}

db::Recordset CheckListFormStore::evaluationTypes() const
{
    // Rows whose 表示 is 0 or NULL are left out.
    return m_conn.query(QStringLiteral("select Code,評価種別,表示 from H評価種別グループ where 表示 <> 0 Order by ") +
                        db::numericCodeOrder(QStringLiteral("Code")));
}

Refusal CheckListFormStore::firstChoiceMissing() const
{
    if (scaleList())
        return {QStringLiteral("評価要素別の評語タイプを指定してください。"), QStringLiteral("評語タイプ指定の確認"),
                ui::Icon::Critical};
    return {QStringLiteral("社員区分を指定してください。"), QStringLiteral("社員区分指定の確認"), ui::Icon::Critical};
}

std::optional<CheckListFormStore::Refused> CheckListFormStore::check(const Shown& shown) const
{
    // The first empty text decides: list 03 with nothing chosen is refused for its category with
    // Focus::First, list 06 with Focus::Unchanged.
    if (shown.first.isEmpty())
        return Refused{firstChoiceMissing(), scaleList() ? Focus::Unchanged : Focus::First};
    // Lists 01, 05 and 07 pass here even with an empty second text.
    if (offersSecondChoice() && shown.second.isEmpty()) {
        if (scaleList())
            return Refused{{QStringLiteral("合計の評語タイプを指定してください。"),
                            QStringLiteral("評語タイプ指定の確認"), ui::Icon::Critical},
                           Focus::Second};
        return Refused{{QStringLiteral("評価シートを指定してください。"), QStringLiteral("評価シート指定の確認"),
                        ui::Icon::Critical},
                       Focus::Second};
    }
    if (shown.typeKey.isEmpty())
        return Refused{
            {QStringLiteral("評価種別を指定してください。"), QStringLiteral("評価種別指定の確認"), ui::Icon::Critical},
            Focus::Unchanged};
    return std::nullopt;
}

} // namespace checklists

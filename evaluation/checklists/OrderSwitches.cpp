/*
 * Reads the switch row of a sheet and date and answers, order by order, whether a switch is on or
 * off.
 */
#include "evaluation/checklists/OrderSwitches.h"

namespace checklists {

bool OrderSwitches::on(int order) const
{
    // at() throws for an index outside 0 to 11.
    const QVariant& v = m_values.at(order);
    return !v.isNull() && v.toInt() != 0;
}

bool OrderSwitches::off(int order) const
{
    const QVariant& v = m_values.at(order);
    return !v.isNull() && v.toInt() == 0;
}

std::optional<OrderSwitches> readOrderSwitches(db::CompanyConnection& conn, const QString& sheetCode, const QDate& date)
{
    db::Recordset rs = conn.query(QStringLiteral("SELECT * FROM H評価入力可・付加テーブル"
                                                 " WHERE 評価シート = ?1 AND 基準日 = ?2 ORDER BY ID LIMIT 1"),
                                  {sheetCode, db::dates::iso(date)});
    if (rs.recordCount() == 0)
        return std::nullopt;
    std::array<QVariant, 12> values;
    // Switches are taken by position: column 4 of SELECT * is order 4, so the table's column order
    // matters.
    for (int order = 1; order <= 11; ++order)
        values[order] = rs.value(0, order);
    return OrderSwitches(values);
}

QString orderCode(int order)
{
    return QStringLiteral("%1").arg(order, 2, 10, QLatin1Char('0'));
}

} // namespace checklists

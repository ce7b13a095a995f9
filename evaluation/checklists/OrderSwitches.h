#pragma once
// The order switches of an evaluation sheet at a reference date: which of
// the evaluation orders "01" to "11" the sheet uses. A switch is on, off, or
// unset (Null): an unset switch neither lets its order be read nor hides its
// report column.

#include "platform/db/Db.h"

#include <QVariant>

#include <array>
#include <optional>

namespace checklists {

class OrderSwitches {
public:
    explicit OrderSwitches(const std::array<QVariant, 12>& values) : m_values(values) {}
    bool on(int order) const;  // the switch of order 1 to 11 holds True
    bool off(int order) const; // it holds False (not Null)
private:
    std::array<QVariant, 12> m_values; // index = order; 0 unused
};

// The first switch row of the sheet at the date; nothing when there is none.
std::optional<OrderSwitches> readOrderSwitches(db::CompanyConnection& conn, const QString& sheetCode,
                                               const QDate& date);

// "02" for 2.
QString orderCode(int order);

} // namespace checklists

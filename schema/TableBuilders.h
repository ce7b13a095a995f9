#pragma once
// Short forms for writing the table lists: one call per column.

#include "schema/Schema.h"

namespace schema::build {

inline ColumnDef text(std::string name, int size) { return {std::move(name), ColType::Text, size}; }
inline ColumnDef memo(std::string name) { return {std::move(name), ColType::Memo}; }
inline ColumnDef integer(std::string name) { return {std::move(name), ColType::Integer}; }
inline ColumnDef longInt(std::string name) { return {std::move(name), ColType::Long}; }
inline ColumnDef real(std::string name) { return {std::move(name), ColType::Double}; }
inline ColumnDef currency(std::string name) { return {std::move(name), ColType::Currency}; }
inline ColumnDef date(std::string name) { return {std::move(name), ColType::Date}; }
inline ColumnDef yesNo(std::string name) { return {std::move(name), ColType::YesNo}; }
inline ColumnDef counter(std::string name) { return {std::move(name), ColType::Counter}; }

// Employee codes: six digits with leading zeros.
inline constexpr int kEmployeeCodeSize = 6;
// Master codes: "01" to "99" (the three-way masters hold "1" to "3").
inline constexpr int kMasterCodeSize = 2;

inline ColumnDef employeeCode(std::string name = "社員Code") { return text(std::move(name), kEmployeeCodeSize); }
inline ColumnDef masterCode(std::string name) { return text(std::move(name), kMasterCodeSize); }

} // namespace schema::build

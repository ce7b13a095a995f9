#pragma once
// Short forms for writing the table lists: one call per column.

#include "schema/Postings.h"
#include "schema/Schema.h"

#include <initializer_list>

namespace schema::build {

inline ColumnDef text(std::string name, int size)
{
    return {std::move(name), ColType::Text, size};
}
inline ColumnDef memo(std::string name)
{
    return {std::move(name), ColType::Memo};
}
inline ColumnDef integer(std::string name)
{
    return {std::move(name), ColType::Integer};
}
inline ColumnDef longInt(std::string name)
{
    return {std::move(name), ColType::Long};
}
inline ColumnDef real(std::string name)
{
    return {std::move(name), ColType::Double};
}
inline ColumnDef currency(std::string name)
{
    return {std::move(name), ColType::Currency};
}
inline ColumnDef date(std::string name)
{
    return {std::move(name), ColType::Date};
}
inline ColumnDef yesNo(std::string name)
{
    return {std::move(name), ColType::YesNo};
}
inline ColumnDef counter(std::string name)
{
    return {std::move(name), ColType::Counter};
}

// Employee codes: six digits with leading zeros.
inline constexpr int kEmployeeCodeSize = 6;
// Master codes: "01" to "99" (the three-way masters hold "1" to "3").
inline constexpr int kMasterCodeSize = 2;

inline ColumnDef employeeCode(std::string name = "社員Code")
{
    return text(std::move(name), kEmployeeCodeSize);
}
inline ColumnDef masterCode(std::string name)
{
    return text(std::move(name), kMasterCodeSize);
}

// A posting's code columns: 社員区分 to コース (schema/Postings.h).
inline std::vector<ColumnDef> postingCodes()
{
    std::vector<ColumnDef> columns;
    for (const PostingPart& part : kPostingParts)
        columns.push_back(masterCode(part.column));
    return columns;
}

// A posting's name columns: 社員区分名 to コース名, each `size` long.
inline std::vector<ColumnDef> postingNames(int size)
{
    std::vector<ColumnDef> columns;
    for (const PostingPart& part : kPostingParts)
        columns.push_back(text(part.nameColumn, size));
    return columns;
}

// The columns of the parts one after the other, for a table whose columns
// hold a run such as postingCodes().
inline std::vector<ColumnDef> joined(std::initializer_list<std::vector<ColumnDef>> parts)
{
    std::vector<ColumnDef> columns;
    for (const std::vector<ColumnDef>& part : parts)
        columns.insert(columns.end(), part.begin(), part.end());
    return columns;
}

} // namespace schema::build

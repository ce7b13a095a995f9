/*
 * Gathers the table definitions from the subject lists into one catalogue and turns definitions
 * into SQLite statements. The catalogue is built once, on first use, and lookups by name or file
 * return pointers into it. The SQL builders take a definition as argument and keep no state, so
 * they also work on definitions outside the catalogue. Names pass through one quoting helper on
 * their way into a statement.
 */
#include "schema/Schema.h"

#include <algorithm>
#include <stdexcept>

namespace schema {

namespace {

std::vector<TableDef> collectTables()
{
    std::vector<TableDef> all;
    for (auto part : {personnelTables, companyTables, evaluationTables, dictionaryTables, wageBonusTables}) {
        std::vector<TableDef> tables = part();
        all.insert(all.end(), std::make_move_iterator(tables.begin()), std::make_move_iterator(tables.end()));
    }
    return all;
}

// Doubles each inner quote, so a"b becomes "a""b" and stays a single identifier.
std::string quoted(const std::string& name)
{
    std::string out = "\"";
    for (char c : name) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + "\"";
}

std::string quotedList(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& name : names) {
        if (!out.empty())
            out += ", ";
        out += quoted(name);
    }
    return out;
}

// Returns a pointer into the given table's own columns; createTableSql() recognises the counter by
// that address, so both must work on the same object.
const ColumnDef* counterColumn(const TableDef& table)
{
    auto it = std::find_if(table.columns.begin(), table.columns.end(),
                           [](const ColumnDef& c) { return c.type == ColType::Counter; });
    return it == table.columns.end() ? nullptr : &*it;
}

} // namespace

const std::vector<TableDef>& allTables()
{
    // Never modified after this, so pointers into it stay valid. The list functions must not call
    // back into allTables() while it is being filled.
    static const std::vector<TableDef> tables = collectTables();
    return tables;
}

const TableDef* findTable(const std::string& name)
{
    for (const TableDef& table : allTables()) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

std::vector<const TableDef*> tablesOf(DbFile file)
{
    std::vector<const TableDef*> out;
    for (const TableDef& table : allTables()) {
        if (table.file == file)
            out.push_back(&table);
    }
    return out;
}

std::string declaredType(const ColumnDef& column)
{
    switch (column.type) {
    case ColType::Text:
        // A Text column without a size is declared VARCHAR(255).
        return "VARCHAR(" + std::to_string(column.size > 0 ? column.size : 255) + ")";
    case ColType::Memo:
        return "TEXT";
    case ColType::Integer:
    case ColType::Long:
    case ColType::Counter:
        return "INTEGER";
    case ColType::Double:
    case ColType::Currency:
        return "REAL";
    case ColType::Date:
        // Plain DATE would get numeric affinity in SQLite; the TEXT inside this name prevents
        // that.
        return "DATETEXT";
    case ColType::YesNo:
        return "BOOLEAN";
    }
    throw std::logic_error("unknown column type");
}

// A counter column numbers the rows itself, which SQLite does only for the
// rowid alias "INTEGER PRIMARY KEY AUTOINCREMENT". A table whose declared key
// is something else keeps that key as a UNIQUE constraint beside it.
std::string createTableSql(const TableDef& table)
{
    const ColumnDef* counter = counterColumn(table);
    std::string sql = "CREATE TABLE " + quoted(table.name) + " (";
    bool first = true;
    for (const ColumnDef& column : table.columns) {
        if (!first)
            sql += ", ";
        first = false;
        sql += quoted(column.name) + " " + declaredType(column);
        if (&column == counter)
            sql += " PRIMARY KEY AUTOINCREMENT";
        else if (std::find(table.primaryKey.begin(), table.primaryKey.end(), column.name) != table.primaryKey.end())
            sql += " NOT NULL"; // SQLite would let a NULL into a key that is not the rowid
        // A date in any other form would sort and compare wrongly: refuse it.
        if (column.type == ColType::Date)
            sql +=
                " CHECK (" + quoted(column.name) + " IS NULL OR " + quoted(column.name) + " GLOB '" + kDateGlob + "')";
    }
    // SQLite allows one PRIMARY KEY per table. 社員絞込 has its counter ID as the whole key, so
    // nothing is added here; 異動テーブル has no counter and ends with PRIMARY KEY("社員Code", "異動日"). A
    // counter beside another key gives UNIQUE(...) instead.
    const bool keyIsCounter = counter && table.primaryKey.size() == 1 && table.primaryKey.front() == counter->name;
    if (!table.primaryKey.empty() && !keyIsCounter)
        sql += std::string(counter ? ", UNIQUE(" : ", PRIMARY KEY(") + quotedList(table.primaryKey) + ")";
    return sql + ")";
}

std::string indexName(const IndexDef& index)
{
    // Table T with columns A and B gives T_A_B. Since IF NOT EXISTS compares names only, having
    // the columns in the name lets a changed column list create a new index.
    std::string name = index.table;
    for (const std::string& column : index.columns)
        name += "_" + column;
    return name;
}

std::string createIndexSql(const IndexDef& index)
{
    return "CREATE INDEX IF NOT EXISTS " + quoted(indexName(index)) + " ON " + quoted(index.table) + " (" +
           quotedList(index.columns) + ")";
}

std::string fileSuffix(DbFile file)
{
    switch (file) {
    case DbFile::Evaluation:
        return "評価db.mdb";
    case DbFile::Basic:
        return "基本db.mdb";
    case DbFile::Competency:
        return "Compdb.mdb";
    case DbFile::Viewpoint:
        return "Hydcdb.mdb";
    case DbFile::Wage:
        return "賃金db.mdb";
    case DbFile::Bonus:
        return "賞与db.mdb";
    }
    // Reached only by a value outside the enumerators.
    throw std::logic_error("unknown company file");
}

} // namespace schema

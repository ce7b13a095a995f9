#pragma once
// The tables of every company file: names, files, columns in their stored order,
// types and keys. Later SQL reads columns by ordinal, so the order here is part
// of the data contract. Every table is defined exactly once.

#include <string>
#include <vector>

namespace schema {

// The company files a table can live in.
enum class DbFile { Evaluation, Basic, Competency, Viewpoint, Wage, Bonus };

// Column types. Dates are stored as ISO text "YYYY-MM-DD" (declared DATETEXT so
// they keep text affinity), Yes/No as 1/0, Counter as an autoincrement integer.
enum class ColType {
    Text,     // short text, size = its limit (the Shift-JIS bytes the system checks, where it checks one)
    Memo,     // long text
    Integer,  // 16-bit whole number
    Long,     // 32-bit whole number
    Double,   // floating point
    Currency, // money, stored as REAL
    Date,     // ISO text
    YesNo,    // 1 / 0
    Counter   // numbered by the database as rows are added
};

struct ColumnDef {
    std::string name;
    ColType type = ColType::Text;
    int size = 0; // limit of a Text column; 0 elsewhere
};

struct TableDef {
    std::string name;
    DbFile file = DbFile::Evaluation;
    std::vector<ColumnDef> columns;
    std::vector<std::string> primaryKey; // empty: no key
    bool workTable = false;              // emptied and refilled by the program
};

// A secondary index that the heavy statements seek by. Every index is on a
// table of the evaluation file.
struct IndexDef {
    std::string table;
    std::vector<std::string> columns;
};

// Every table of every file, in definition order.
const std::vector<TableDef>& allTables();

// nullptr when no table has that name.
const TableDef* findTable(const std::string& name);

// Tables of one file, in definition order.
std::vector<const TableDef*> tablesOf(DbFile file);

// The GLOB pattern a stored date matches: "YYYY-MM-DD".
inline constexpr char kDateGlob[] = "[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]";

// "CREATE TABLE ..." for SQLite, names quoted, columns in order; a date column
// refuses text that is not "YYYY-MM-DD" (kDateGlob).
std::string createTableSql(const TableDef& table);

// The secondary indexes of the evaluation file, in definition order.
const std::vector<IndexDef>& evaluationIndexes();
// Names of indexes that earlier versions made and a later index replaces:
// opening a company drops them.
const std::vector<std::string>& retiredEvaluationIndexes();

// The index's name: its table and columns joined by "_".
std::string indexName(const IndexDef& index);

// "CREATE INDEX IF NOT EXISTS ..." for SQLite, names quoted.
std::string createIndexSql(const IndexDef& index);

// SQLite declared type of a column type ("VARCHAR(20)", "DATETEXT", ...).
std::string declaredType(const ColumnDef& column);

// File name ending of a company file ("評価db.mdb", "基本db.mdb", ...).
std::string fileSuffix(DbFile file);

// Registration of the table lists kept in separate sources by subject.
// Each returns its tables; allTables() concatenates them in this order.
std::vector<TableDef> personnelTables();  // personnel tables and code masters (basic file)
std::vector<TableDef> companyTables();    // company record, links, shell tables
std::vector<TableDef> evaluationTables(); // evaluation design, input, snapshot and work tables
std::vector<TableDef> dictionaryTables(); // competency and viewpoint files
std::vector<TableDef> wageBonusTables();  // the wage and bonus files' tables that codes reach

} // namespace schema

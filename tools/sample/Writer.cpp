/*
 * Creates a set of SQLite files and fills them row by row, each file inside one open transaction.
 * The Writer constructor opens the wanted files, begins a transaction in each and creates its
 * tables. Each insert then finds the table's file, reuses a cached prepared statement and binds
 * the values by column type. Call commitAll after the last insert, since the destructor issues no
 * COMMIT. The Rng methods turn raw engine draws into ranges and yes/no choices without touching
 * the files.
 */
#include "tools/sample/Sample.h"

#include <QHash>

#include <sqlite3.h>
#include <stdexcept>

namespace sample {

using schema::ColType;
using schema::DbFile;

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A prepared INSERT naming every column of one table, in table order; the
// parameters of the columns a row does not name stay NULL.
struct TableInsert {
    // Holds zero-based positions in the table's column list; SQLite numbers parameters from 1, so
    // binding adds one.
    QHash<QString, int> columnIndex;
    Statement statement;
};

[[noreturn]] void fail(sqlite3* handle, const std::string& what)
{
    // The message belongs to the latest call on this connection, so call this before using the
    // handle again.
    throw std::runtime_error(what + ": " + sqlite3_errmsg(handle));
}

void exec(sqlite3* handle, const std::string& sql)
{
    if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(handle, sql);
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

Statement prepareInsert(sqlite3* handle, const schema::TableDef& table)
{
    // Columns A and B of table T give INSERT INTO "T" ("A","B") VALUES (?,?).
    std::string names, marks;
    for (const schema::ColumnDef& column : table.columns) {
        names += (names.empty() ? "" : ",") + quoted(column.name);
        marks += marks.empty() ? "?" : ",?";
    }
    const std::string sql = "INSERT INTO " + quoted(table.name) + " (" + names + ") VALUES (" + marks + ")";
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
        fail(handle, sql);
    return Statement(raw);
}

void bindText(sqlite3_stmt* s, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because utf8 is destroyed on
    // return, before the statement runs.
    sqlite3_bind_text(s, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Dates are stored only as ISO text; anything else is a fault of the caller.
QString isoDate(const QVariant& value, const std::string& table, const std::string& column)
{
    if (value.metaType().id() == QMetaType::QDate && value.toDate().isValid())
        return value.toDate().toString(Qt::ISODate);
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        // The length test comes on top of the parse: "2025-4-1" has 8 characters and is refused,
        // "2025-04-01" has 10 and passes.
        if (text.size() == 10 && QDate::fromString(text, Qt::ISODate).isValid())
            return text;
    }
    throw std::invalid_argument(table + "." + column + ": not a date: " + value.toString().toStdString());
}

void bindValue(sqlite3_stmt* s, int index, const std::string& table, const schema::ColumnDef& column,
               const QVariant& value)
{
    // Nulls are handled before the type is looked at, so a null date is stored as NULL and never
    // reaches isoDate, which would throw.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(s, index);
        return;
    }
    switch (column.type) {
    case ColType::Text:
    case ColType::Memo:
        bindText(s, index, value.toString());
        return;
    case ColType::Integer:
    case ColType::Long:
    case ColType::Counter:
        sqlite3_bind_int64(s, index, value.toLongLong());
        return;
    case ColType::Double:
    case ColType::Currency:
        sqlite3_bind_double(s, index, value.toDouble());
        return;
    case ColType::Date:
        bindText(s, index, isoDate(value, table, column.name));
        return;
    case ColType::YesNo:
        sqlite3_bind_int(s, index, value.toBool() ? 1 : 0);
        return;
    }
}

} // namespace

QString filePath(const db::CompanyFileSet& files, DbFile f)
{
    switch (f) {
    case DbFile::Evaluation:
        return files.evaluation();
    case DbFile::Basic:
        return files.basic();
    case DbFile::Competency:
        return files.competency();
    case DbFile::Viewpoint:
        return files.viewpoint();
    case DbFile::Wage:
        return files.wage();
    case DbFile::Bonus:
        return files.bonus();
    }
    throw std::logic_error("unknown company file");
}

QDate sampleToday()
{
    // A fixed day keeps the data independent of when the program runs.
    return QDate(2025, 4, 1);
}

// mt19937 is fully specified; the reductions below are written out so that a
// seed gives the same data with every standard library.
int Rng::between(int lo, int hi)
{
    // Both bounds are inclusive. An empty or single-value range returns lo without drawing, so the
    // engine does not advance.
    if (hi <= lo)
        return lo;
    // The 64-bit arithmetic keeps the widest int range from overflowing. For between(3, 7) the
    // span is 5, and a draw of 12 gives 3 + 12 % 5 = 5.
    const auto span = std::uint64_t(std::int64_t(hi) - lo + 1);
    return int(std::int64_t(lo) + std::int64_t(m_engine() % span));
}

bool Rng::chance(double p)
{
    // Dividing a 32-bit draw by 2^32 gives a value from 0 up to but not including 1, so p = 0 is
    // never true and p = 1 always is.
    return double(m_engine()) / 4294967296.0 < p;
}

struct Writer::Impl {
    struct File {
        db::Database database;
        std::map<std::string, TableInsert> inserts; // destroyed before the database closes
    };
    // Holds only the files the constructor opened; a missing key is how insert, file and has
    // recognise a skipped one.
    std::map<DbFile, File> files;

    // Prepares a table's statement on first use and returns the cached one afterwards. The
    // reference survives later additions, as std::map does not move its elements.
    TableInsert& insertFor(File& file, const schema::TableDef& table)
    {
        auto it = file.inserts.find(table.name);
        if (it != file.inserts.end())
            return it->second;
        TableInsert insert{{}, prepareInsert(file.database.handle(), table)};
        for (int i = 0; i < int(table.columns.size()); ++i)
            insert.columnIndex.insert(QString::fromStdString(table.columns[i].name), i);
        return file.inserts.emplace(table.name, std::move(insert)).first->second;
    }
};

Writer::Writer(const db::CompanyFileSet& files, const Options& options) : m(std::make_unique<Impl>())
{
    for (DbFile f :
         {DbFile::Evaluation, DbFile::Basic, DbFile::Competency, DbFile::Viewpoint, DbFile::Wage, DbFile::Bonus}) {
        if ((f == DbFile::Wage && !options.withWage) || (f == DbFile::Bonus && !options.withBonus))
            continue;
        Impl::File& file = m->files[f];
        file.database = db::Database(filePath(files, f), true);
        sqlite3* handle = file.database.handle();
        // Begun before the tables are created, so that tables and rows are committed together.
        exec(handle, "BEGIN");
        for (const schema::TableDef* table : schema::tablesOf(f))
            exec(handle, schema::createTableSql(*table));
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl type.
Writer::~Writer() = default;

void Writer::insert(const std::string& table, const QVariantMap& values)
{
    const schema::TableDef* def = schema::findTable(table);
    if (!def)
        throw std::invalid_argument("no table " + table);
    auto file = m->files.find(def->file);
    if (file == m->files.end())
        throw std::logic_error("the file of " + table + " is not written");
    TableInsert& insert = m->insertFor(file->second, *def);
    sqlite3* handle = file->second.database.handle();
    // Autocommit is on when no transaction is open, as after commitAll; rows inserted then need
    // another commit.
    if (sqlite3_get_autocommit(handle))
        exec(handle, "BEGIN");
    sqlite3_stmt* s = insert.statement.get();
    // A reset keeps the old bindings, so without this a column missing from values would repeat
    // the previous row's value.
    sqlite3_clear_bindings(s);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = insert.columnIndex.value(it.key(), -1);
        if (i < 0)
            throw std::invalid_argument(table + " has no column " + it.key().toStdString());
        bindValue(s, i + 1, table, def->columns[i], it.value());
    }
    const int rc = sqlite3_step(s);
    // Copied before the reset, because that call can replace the connection's error text.
    const std::string error = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(handle);
    // Runs on failure too, leaving the statement ready for the next row.
    sqlite3_reset(s);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("INSERT INTO " + table + ": " + error);
}

db::Database& Writer::file(DbFile f)
{
    auto it = m->files.find(f);
    if (it == m->files.end())
        throw std::logic_error("company file not written: " + schema::fileSuffix(f));
    return it->second.database;
}

bool Writer::has(DbFile f) const
{
    return m->files.count(f) != 0;
}

void Writer::commitAll()
{
    // The indexes are built once the rows are in: faster than keeping them up
    // row by row.
    auto evaluation = m->files.find(DbFile::Evaluation);
    // Runs before the commits below, so the indexes join the transaction that is still open.
    if (evaluation != m->files.end()) {
        for (const schema::IndexDef& index : schema::evaluationIndexes())
            exec(evaluation->second.database.handle(), schema::createIndexSql(index));
    }
    for (auto& [f, file] : m->files) {
        sqlite3* handle = file.database.handle();
        // COMMIT without an open transaction is an error, so files already committed are passed
        // over.
        if (!sqlite3_get_autocommit(handle))
            exec(handle, "COMMIT");
    }
}

} // namespace sample

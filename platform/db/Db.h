#pragma once
// The database layer: one SQLite connection per open company that sees every
// company file, linked tables by their plain names, Jet-style SQL functions,
// static recordsets and atomic transactions.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

struct sqlite3;

namespace db {

// An error of the database layer. description() is what a handler shows;
// sql() is the statement that failed, when there was one.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description, const QString& sql = {});
    QString description() const { return m_description; }
    QString sql() const { return m_sql; }
private:
    QString m_description;
    QString m_sql;
};

// Values bound to "?" placeholders, in order. A QDate binds as ISO text (an
// invalid one as NULL), a bool as 1/0, a null QVariant as NULL, whole numbers
// as integers, double as real, QString as text, QByteArray as blob.
using Params = QVector<QVariant>;

// The files of one company: <folder>/<name><suffix>.
struct CompanyFileSet {
    QString folderPath;  // full path of the company folder
    QString folderName;  // the company's key, the folder's own name

    QString evaluation() const; // <name>評価db.mdb
    QString basic() const;      // <name>基本db.mdb
    QString competency() const; // <name>Compdb.mdb
    QString viewpoint() const;  // <name>Hydcdb.mdb
    QString wage() const;       // <name>賃金db.mdb (optional)
    QString bonus() const;      // <name>賞与db.mdb (optional)
    bool hasWage() const;
    bool hasBonus() const;
    static CompanyFileSet inFolder(const QString& folderPath);
};

// The table in the evaluation file that holds its links: one row per linked
// table with its name and connect string ";DATABASE=<path>;PWD=wisperunb;".
inline constexpr const char* kLinkTable = "MSysLinks";
inline constexpr const char* kPassword = "wisperunb";
QString linkConnectString(const QString& targetPath);
// The path in a connect string of the form above ("" when it has none).
QString connectStringPath(const QString& connect);

class Recordset;

// A plain SQLite database handle (one file), closed on destruction. Used for
// work on a single file: link maintenance, the sample company, compaction.
class Database {
public:
    Database() = default;
    explicit Database(const QString& path, bool create = false);
    ~Database();
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    void close();
    sqlite3* handle() const { return m_db; }
    QString path() const { return m_path; }

    // Runs one statement (or several separated by ';' when params is empty).
    // Returns the number of rows changed. The Jet function names Left and
    // Right, keywords in SQLite, may be written plainly: "Left(x, 2)".
    int execute(const QString& sql, const Params& params = {});
    Recordset query(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});
    bool tableExists(const QString& table, const QString& schemaName = "main");
    QStringList tableNames(const QString& schemaName = "main");

    // A nested begin and a commit outside a transaction are errors; a rollback
    // outside one does nothing (SQLite may already have rolled back).
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

// Link maintenance on an evaluation file, a pass per link group.
struct LinkRefreshResult {
    bool ok = true;
    QString errorText; // "<table> : <description>" after a failure, else ""
};
// Points every link of the file at `target` when its connect string starts with
// ";DATABASE=" or "MS Access;", and refreshes the links whose names are in
// `group`: a refresh checks that the target file holds that table and stores
// the new connect string. Stops at the first group table that fails; links
// refreshed before it keep their new target. Links outside the group keep
// their old connect string. Throws DbError when the file itself cannot be used.
LinkRefreshResult refreshLinks(const QString& evaluationFile, const QString& target,
                               const QStringList& group);

// The one connection of an open company. Opens the evaluation file as main,
// attaches every distinct link target once (so linked tables are named without
// a prefix), and attaches the wage and bonus files, when present, as "wage" and
// "bonus". Registers the Jet-style functions. Refuses to open (DbError) when a
// linked name is also a local table of the evaluation file, when a link's
// target file or table is missing, or when a linked name would be read from
// another attached file than its own.
class CompanyConnection {
public:
    CompanyConnection();
    ~CompanyConnection();
    CompanyConnection(const CompanyConnection&) = delete;
    CompanyConnection& operator=(const CompanyConnection&) = delete;

    void open(const CompanyFileSet& files);
    void close();
    bool isOpen() const;
    const CompanyFileSet& files() const { return m_files; }
    Database& database() { return m_db; }

    bool hasWage() const { return m_hasWage; }
    bool hasBonus() const { return m_hasBonus; }

    int execute(const QString& sql, const Params& params = {});
    Recordset query(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});
    bool tableExists(const QString& table); // local, linked, wage or bonus ("wage.X" looks in one file)

    // Begins a transaction. A wage or bonus file that has appeared since the
    // company was opened is attached first, so the transaction covers it.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    void attachOptionalFiles();

    Database m_db;
    CompanyFileSet m_files;
    QStringList m_canonicals; // every file the connection has open, by canonical path
    bool m_hasWage = false;
    bool m_hasBonus = false;
};

// Runs `work` in one transaction: commits when it returns, rolls back and
// rethrows when it throws.
void inTransaction(CompanyConnection& conn, const std::function<void()>& work);

// Registers CInt, CLng, CDbl, CStr, CDate, IIf, Nz, Format, Year, Month, Day,
// Val, Len, Left, Right, Mid, Trim, LTrim, RTrim, InStr, Int, Fix, Round,
// DateAdd, DateDiff, DateSerial, and the aggregates StDev, StDevP, Var, VarP,
// First, Last. Conversions (CInt, CLng, CDbl, CStr, CDate) raise "Null の使い方が
// 不正です。" on NULL; the others give NULL for NULL. Dates come back as ISO text.
void registerJetFunctions(sqlite3* handle);

// A static snapshot of a query's rows: exact record count, fields by ordinal
// (0-based, the order of "select *") and by name, moves, BOF/EOF, find, sort,
// bookmarks. When opened on one table with openTable(), rows can be added,
// updated and deleted; the changes are written at once.
class Recordset {
public:
    Recordset() = default;

    // Snapshot of any query.
    static Recordset fromQuery(Database& db, const QString& sql, const Params& params = {});
    // Editable snapshot of one table: "select * from <table> [where] [order by]".
    static Recordset openTable(CompanyConnection& conn, const QString& table,
                               const QString& whereSql = {}, const Params& params = {},
                               const QString& orderBy = {});

    int recordCount() const { return m_rows.size(); }
    int fieldCount() const { return m_columns.size(); }
    QStringList columnNames() const { return m_columns; }
    int columnIndex(const QString& name) const; // -1 when absent

    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    int position() const { return m_pos; } // 0-based row, -1 before first
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int row); // absolute, 0-based

    // Fields of the current row.
    QVariant field(int ordinal) const;
    QVariant field(const QString& name) const;
    QString text(int ordinal) const;       // "" for NULL
    QString text(const QString& name) const;
    // A value at any row.
    QVariant value(int row, int ordinal) const;
    QVariant value(int row, const QString& name) const;
    const QVector<QVariant>& row(int r) const { return m_rows[r]; }

    // Moves to the first row from the current (or from the start) for which
    // pred is true; false (and EOF) when none.
    bool find(const std::function<bool(const Recordset&)>& pred, bool fromStart = true);
    // Finds the first row whose column equals value (compared as text).
    bool findValue(const QString& column, const QVariant& value);
    // Sorts rows by columns ("A", "B DESC"), keeping the current row current.
    void sort(const QString& orderBy);

    // A bookmark names a row, and stays valid across sort() and edits of
    // other rows.
    using Bookmark = int;
    Bookmark bookmark() const;
    void gotoBookmark(Bookmark b);

    // Editing (openTable only). values are by column name.
    bool editable() const { return m_conn != nullptr; }
    void addNew(const QVariantMap& values);            // appends and becomes current
    void update(const QVariantMap& values);            // current row
    void deleteCurrent();                              // current row; moves to next
    QString table() const { return m_table; }

private:
    int currentRow() const; // throws when there is no current row
    void appendRow(const QVector<QVariant>& values);
    QVector<QVariant> readRow(qint64 rowid) const;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    QVector<qint64> m_rowids; // editable only
    QVector<Bookmark> m_marks; // one per row
    Bookmark m_nextMark = 0;
    int m_pos = -1;
    CompanyConnection* m_conn = nullptr;
    QString m_table;
};

// Date text conversions at the layer's boundary.
namespace dates {
// "YYYY-MM-DD" for a valid date; "" for an invalid one.
QString iso(const QDate& d);
// Reads any form the date parser takes, or ISO; invalid QDate when none.
QDate parse(const QString& text);
// Stored ISO text -> "yyyy/m/d" / "yyyy年M月d日" ("" for NULL/empty).
QString slash(const QVariant& stored);
QString longJp(const QVariant& stored);
// Typed text in any accepted form -> ISO for storage; "" when not a date.
QString toIso(const QString& typed);
}

} // namespace db

#pragma once
// The one connection of an open company.

#include "platform/base/FileMark.h"
#include "platform/db/CompanyFileSet.h"
#include "platform/db/Database.h"

#include <functional>
#include <vector>

namespace db {

// The one connection of an open company. Opens the evaluation file as main,
// attaches every distinct link target once (so linked tables are named without
// a prefix), and attaches the wage and bonus files, when present, as "wage" and
// "bonus" (one that cannot be opened is left out). Registers the Jet-style
// functions. Refuses to open (DbError) when a file the opening needs is no
// database, when the evaluation file has no link table, when a linked name is
// also a local table of the evaluation file, when a link's target file or
// table is missing, or when a linked name would be read from another attached
// file than its own. While open it marks every file it has open as in use
// (platform/base/FileMark.h), so that another copy of the program does not
// replace it; it refuses a file that another copy is replacing.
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

    // Whether the wage or bonus file is attached. A file that is present but
    // cannot be opened (no database, damaged) is not: the company opens
    // without it.
    bool hasWage() const { return m_hasWage; }
    bool hasBonus() const { return m_hasBonus; }
    // Throws DbError naming a wage or bonus file that is present but could not
    // be attached: work that carries changes into those files calls it first.
    void checkOptionalFiles() const;
    // The first of the files the connection has open whose pages SQLite finds
    // damaged, by its path; none when each is whole. Its quick check reads
    // every page of every file: seconds on a large evaluation file, for the
    // naming of the file when a statement found a damaged page.
    QString damagedFile();

    int execute(const QString& sql, const Params& params = {});
    Recordset query(const QString& sql, const Params& params = {});
    SpooledRows spooledQuery(const QString& sql, const Params& params = {});
    QVariant scalar(const QString& sql, const Params& params = {});
    // Editable snapshot of one table: "select * from <table> [where] [order by]";
    // its edits are written at once.
    Recordset openTable(const QString& table, const QString& whereSql = {}, const Params& params = {},
                        const QString& orderBy = {});
    bool tableExists(const QString& table); // local, linked, wage or bonus ("wage.X" looks in one file)

    // Begins a transaction. A wage or bonus file that has appeared (or been
    // mended) since the company was opened is attached first, so the
    // transaction covers it.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;

private:
    void attachOptionalFiles();

    Database m_db;
    CompanyFileSet m_files;
    QStringList m_canonicals;            // every file the connection has open, by canonical path
    std::vector<filemark::Mark> m_marks; // of every file the connection has open
    bool m_hasWage = false;
    bool m_hasBonus = false;
    QString m_wageFault; // why a present wage file could not be attached
    QString m_bonusFault;
};

// Runs `work` in one transaction: commits when it returns, rolls back and
// rethrows when it throws.
void inTransaction(CompanyConnection& conn, const std::function<void()>& work);

// Runs `work` as inTransaction does, having first taken the write lock of the
// file that keeps `writtenTable`, for work that reads that file before it
// writes there. SQLite fails such a move from reading to writing at once
// while another program is writing the file (waiting could deadlock the two);
// the lock taken first waits for that writing to end, as a first write does.
void inWritingTransaction(CompanyConnection& conn, const QString& writtenTable, const std::function<void()>& work);

} // namespace db

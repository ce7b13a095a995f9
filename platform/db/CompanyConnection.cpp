#include "platform/db/CompanyConnection.h"

#include "platform/db/LinkList.h"
#include "platform/db/Links.h"
#include "platform/db/Statement.h"
#include "platform/db/WriteLock.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace db {

namespace {

// A file attached to the connection, with the linked tables it serves.
struct Attachment {
    QString path;
    QString canonical;
    QString alias;
    QStringList tables;
};

QString canonicalPath(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}

// The link targets in the order they first appear in the link list.
std::vector<Attachment> planLinks(Database& main, const QString& evaluationFile)
{
    std::vector<Attachment> plan;
    for (const detail::LinkRow& link : detail::readLinks(main)) {
        if (link.connect.isEmpty())
            continue;
        const QString path = detail::linkTargetPath(evaluationFile, link.connect);
        if (path.isEmpty())
            throw DbError(
                QStringLiteral("リンク テーブル '%1' の接続文字列 '%2' にリンク先のファイルが指定されていません。")
                    .arg(link.name, link.connect));
        if (const int error = detail::fileLookUpError(path))
            throw DbError(
                (detail::isPermissionError(error)
                     ? QStringLiteral("リンク テーブル '%1' のリンク先のファイル '%2' を使う権限がありません。")
                     : QStringLiteral("リンク テーブル '%1' のリンク先のファイル '%2' が見つかりません。"))
                    .arg(link.name, path));
        if (main.tableExists(link.name))
            throw DbError(QStringLiteral("リンク テーブル '%1' と同じ名前のテーブルが '%2' にあります。")
                              .arg(link.name, evaluationFile));
        const QString canonical = canonicalPath(path);
        auto it = std::find_if(plan.begin(), plan.end(), [&](const Attachment& a) { return a.canonical == canonical; });
        if (it == plan.end()) {
            plan.push_back({path, canonical, QStringLiteral("lnk%1").arg(plan.size() + 1), {}});
            it = plan.end() - 1;
        }
        it->tables.append(link.name);
    }
    return plan;
}

// Marks the database file `path` as in use by this copy of the program before
// SQLite opens it. A file that cannot be marked for another cause than a sole
// mark elsewhere (a file system without such locks) is opened unmarked: SQLite's
// own locks decide whether it can be used.
filemark::Mark markInUse(const QString& path)
{
    filemark::Mark mark;
    if (filemark::Mark::take(path, filemark::Mark::InUse, mark) == filemark::Mark::kTakenElsewhere)
        throw DbError(QStringLiteral("データベース ファイル '%1' は他のプログラムが最適化しています。しばらくしてから"
                                     "やり直してください。")
                          .arg(path));
    return mark;
}

void attach(Database& main, const QString& path, const QString& alias, QStringList& canonicals,
            std::vector<filemark::Mark>& marks)
{
    requireDatabaseFile(path); // ATTACH itself takes any file, even an empty one
    const QString canonical = canonicalPath(path);
    if (canonicals.contains(canonical))
        throw DbError(QStringLiteral("ファイル '%1' は別の役割ですでに開かれています。").arg(path));
    filemark::Mark mark = markInUse(path);
    // The engine's error (another program holding the file past the busy
    // wait, a damaged file) names no file: the file is named, as the opening
    // of the evaluation file names it.
    const auto namingTheFile = [&path](const DbError& error) {
        return DbError(QStringLiteral("データベース ファイル '%1' を開けません。\n%2").arg(path, error.description()));
    };
    try {
        main.execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(detail::quoteIdentifier(alias)), {path});
    } catch (const DbError& error) {
        throw namingTheFile(error);
    }
    try {
        detail::setUpSchema(main.handle(), alias);
    } catch (const DbError& error) {
        main.execute(QStringLiteral("DETACH DATABASE %1").arg(detail::quoteIdentifier(alias)));
        throw namingTheFile(error);
    }
    canonicals.append(canonical);
    marks.push_back(std::move(mark));
}

// Unqualified names are looked up in main, then in the attached files in the
// order they were attached: a linked name must not be found in an earlier
// target than its own.
void checkLinkedTables(Database& main, const std::vector<Attachment>& plan)
{
    for (size_t i = 0; i < plan.size(); ++i) {
        for (const QString& table : plan[i].tables) {
            if (!main.tableExists(table, plan[i].alias))
                throw DbError(
                    QStringLiteral("リンク先のファイル '%1' にテーブル '%2' がありません。").arg(plan[i].path, table));
            for (size_t j = 0; j < i; ++j) {
                if (main.tableExists(table, plan[j].alias))
                    throw DbError(
                        QStringLiteral("テーブル '%1' が '%2' と '%3' の両方にあるため、リンク先を決められません。")
                            .arg(table, plan[j].path, plan[i].path));
            }
        }
    }
}

} // namespace

CompanyConnection::CompanyConnection() = default;

CompanyConnection::~CompanyConnection() = default;

void CompanyConnection::open(const CompanyFileSet& files)
{
    close();
    const QString evaluationFile = files.evaluation();
    // Declared before the connection, so that they are let go only after it
    // closed: closing a descriptor of a file ends every POSIX lock the process
    // holds on it, SQLite's among them.
    std::vector<filemark::Mark> marks;
    requireDatabaseFile(evaluationFile);
    marks.push_back(markInUse(evaluationFile));
    Database main(evaluationFile);
    // Every evaluation file lists its links; a database without the list is
    // not a company's, and nothing is written into it.
    if (!main.tableExists(QString::fromLatin1(kLinkTable)))
        throw DbError(QStringLiteral("ファイル '%1' は会社の評価データベースではありません。").arg(evaluationFile));
    const std::vector<Attachment> plan = planLinks(main, evaluationFile);
    QStringList canonicals{canonicalPath(evaluationFile)};
    for (const Attachment& target : plan)
        attach(main, target.path, target.alias, canonicals, marks);
    checkLinkedTables(main, plan);
    m_db = std::move(main);
    m_files = files;
    m_canonicals = canonicals;
    m_marks = std::move(marks);
    attachOptionalFiles();
}

// A wage or bonus file that cannot be attached is left out and its fault
// kept: the company opens without it, and only work that writes into it
// refuses (checkOptionalFiles).
void CompanyConnection::attachOptionalFiles()
{
    const auto attachOptional = [this](const QString& path, const QString& alias, bool& attached, QString& fault) {
        fault.clear();
        // Only a file that is not there is no fault; one the user may not
        // read is, so that work which would write into it refuses.
        const int error = detail::fileLookUpError(path);
        if (attached || error == ENOENT || error == ENOTDIR)
            return;
        try {
            attach(m_db, path, alias, m_canonicals, m_marks);
            attached = true;
        } catch (const DbError& error) {
            fault = error.description();
        }
    };
    attachOptional(m_files.wage(), QStringLiteral("wage"), m_hasWage, m_wageFault);
    attachOptional(m_files.bonus(), QStringLiteral("bonus"), m_hasBonus, m_bonusFault);
}

void CompanyConnection::checkOptionalFiles() const
{
    if (!m_wageFault.isEmpty())
        throw DbError(QStringLiteral("賃金のデータベース ファイルを使えません。\n") + m_wageFault);
    if (!m_bonusFault.isEmpty())
        throw DbError(QStringLiteral("賞与のデータベース ファイルを使えません。\n") + m_bonusFault);
}

void CompanyConnection::close()
{
    m_db.close();
    m_marks.clear(); // after the connection, whose locks closing them would end
    m_files = {};
    m_canonicals.clear();
    m_hasWage = false;
    m_hasBonus = false;
    m_wageFault.clear();
    m_bonusFault.clear();
}

bool CompanyConnection::isOpen() const
{
    return m_db.isOpen();
}

int CompanyConnection::execute(const QString& sql, const Params& params)
{
    return m_db.execute(sql, params);
}

Recordset CompanyConnection::query(const QString& sql, const Params& params)
{
    return m_db.query(sql, params);
}

SpooledRows CompanyConnection::spooledQuery(const QString& sql, const Params& params)
{
    return m_db.spooledQuery(sql, params);
}

QVariant CompanyConnection::scalar(const QString& sql, const Params& params)
{
    return m_db.scalar(sql, params);
}

Recordset CompanyConnection::openTable(const QString& table, const QString& whereSql, const Params& params,
                                       const QString& orderBy)
{
    return Recordset::openTable(m_db.handle(), table, whereSql, params, orderBy);
}

QString CompanyConnection::damagedFile()
{
    const Recordset files =
        m_db.query(QStringLiteral("SELECT name, file FROM pragma_database_list WHERE name <> 'temp'"));
    for (int row = 0; row < files.recordCount(); ++row) {
        const QString schema = files.value(row, 0).toString();
        QVariant finding;
        try {
            finding = m_db.scalar(QStringLiteral("PRAGMA %1.quick_check(1)").arg(detail::quoteIdentifier(schema)));
        } catch (const DbError&) {
            finding.clear();
        }
        if (finding.toString() != QLatin1String("ok"))
            return files.value(row, 1).toString();
    }
    return {};
}

bool CompanyConnection::tableExists(const QString& table)
{
    const QStringList names = detail::schemaNames(m_db.handle());
    const qsizetype dot = table.indexOf(u'.');
    if (dot > 0 && names.contains(table.left(dot), Qt::CaseInsensitive))
        return m_db.tableExists(table.mid(dot + 1), table.left(dot));
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& schema) { return m_db.tableExists(table, schema); });
}

void CompanyConnection::begin()
{
    if (isOpen() && !inTransaction())
        attachOptionalFiles();
    m_db.begin();
}

void CompanyConnection::commit()
{
    m_db.commit();
}

void CompanyConnection::rollback()
{
    m_db.rollback();
}

bool CompanyConnection::inTransaction() const
{
    return m_db.inTransaction();
}

void inTransaction(CompanyConnection& conn, const std::function<void()>& work)
{
    conn.begin();
    try {
        work();
        conn.commit();
    } catch (...) {
        try {
            conn.rollback();
        } catch (const DbError&) {
            // The first failure is the one to report.
        }
        throw;
    }
}

void inWritingTransaction(CompanyConnection& conn, const QString& writtenTable, const std::function<void()>& work)
{
    inTransaction(conn, [&] {
        lockForWriting(conn, writtenTable);
        work();
    });
}

} // namespace db

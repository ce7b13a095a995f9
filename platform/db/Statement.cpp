/*
 * Wraps one prepared SQLite statement and converts values and errors between SQLite and Qt. SQL
 * text passes through quoteKeywordFunctions, is prepared, gets its values by position or by name,
 * and is then stepped row by row, with columns read through rawValue and fromSqlite. A statement
 * that is to run again goes through reset before new values are bound. Failures to prepare, bind
 * or step end in throwSqliteError, which reads the connection's current error and so must be
 * called before another call on that connection replaces it. The remaining functions set up a
 * schema's journal and page cache and quote names.
 */
#include "platform/db/Statement.h"

#include "platform/base/SavedFile.h"
#include "platform/db/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <sqlite3.h>
#include <unistd.h>

namespace db::detail {

namespace {

QString sqliteMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// Chooses the SQLite storage type from the QVariant's type. SQLITE_TRANSIENT makes SQLite copy
// text and blobs during the call, which is needed because the byte arrays here are gone before the
// statement runs.
void bindOne(sqlite3* db, sqlite3_stmt* stmt, int index, const QVariant& v, const QString& sql)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::QDate: {
            const QString iso = dates::iso(v.toDate());
            // A date whose ISO text comes out empty is stored as NULL, not as an empty string. The
            // length -1 makes SQLite read up to the terminating zero.
            rc = iso.isEmpty() ? sqlite3_bind_null(stmt, index)
                               : sqlite3_bind_text(stmt, index, iso.toUtf8().constData(), -1, SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        // Values of these types fit in a signed 64-bit integer, so they need no range check,
        // unlike the unsigned ones below.
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::ULong:
        case QMetaType::ULongLong: {
            // SQLite integers are signed 64-bit. 9223372036854775807 still fits, but
            // 9223372036854775808 would become negative in the cast, so it is refused.
            const qulonglong u = v.toULongLong();
            if (u > qulonglong(std::numeric_limits<qint64>::max()))
                throw DbError(QStringLiteral("パラメーター %1 の値が大きすぎます。").arg(index), sql);
            rc = sqlite3_bind_int64(stmt, index, qint64(u));
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QString: {
            const QByteArray utf8 = v.toString().toUtf8();
            // Passing the length keeps text that has a zero character inside it whole.
            rc = sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            break;
        }
        // A type without a case above is an error here, so it is not silently stored as something
        // else.
        default:
            throw DbError(QStringLiteral("パラメーター %1 の型 %2 はデータベースに書けません。")
                              .arg(index)
                              .arg(QString::fromLatin1(v.typeName())),
                          sql);
        }
    }
    if (rc != SQLITE_OK)
        throwSqliteError(db, QStringLiteral("パラメーターを設定できませんでした。"), sql);
}

bool isIdentifierChar(QChar c)
{
    // SQLite lets characters beyond ASCII stand in names, so they count as part of a word: in
    // 表Left( the word is 表Left, not Left.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 0x7f;
}

// Index just past a literal, quoted name or comment starting at i, or i.
qsizetype skipQuoted(const QString& sql, qsizetype i)
{
    const QChar c = sql[i];
    // Returns the index after the closing character, or the end of the text when it is never
    // closed. For 'it''s' starting at 0, the quotes at 3 and 4 are a pair and are stepped over,
    // the one at 6 closes, and the result is 7. Square brackets have no doubled form, so the first
    // ] closes.
    auto skipTo = [&](QChar close) {
        qsizetype j = i + 1;
        while (j < sql.size()) {
            if (sql[j] == close) {
                if (close != u']' && j + 1 < sql.size() && sql[j + 1] == close) {
                    j += 2; // doubled quote inside
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return sql.size();
    };
    if (c == u'\'' || c == u'"' || c == u'`')
        return skipTo(c);
    if (c == u'[')
        return skipTo(u']');
    if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
        const qsizetype end = sql.indexOf(u'\n', i);
        return end < 0 ? sql.size() : end + 1;
    }
    if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*') {
        const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
        return end < 0 ? sql.size() : end + 2;
    }
    return i;
}

} // namespace

// Delegating first means the object counts as constructed when bind runs: if bind throws, the
// destructor still finalizes the statement.
Statement::Statement(sqlite3* db, const QString& sql, const Params& params) : Statement(db, sql, std::nullopt)
{
    bind(params);
}

Statement::Statement(sqlite3* db, const QString& sql, std::nullopt_t) : m_db(db), m_sql(sql)
{
    if (!db)
        throw DbError(QStringLiteral("データベースが開かれていません。"), sql);
    const QByteArray utf8 = quoteKeywordFunctions(sql).toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, &tail) != SQLITE_OK)
        throwSqliteError(db, QStringLiteral("SQL 文に誤りがあります。"), sql);
    // Blank text or a lone comment prepares without error but yields no statement.
    if (!m_stmt)
        throw DbError(QStringLiteral("SQL 文が空です。"), sql);
    // The tail points at what follows the first statement. Blanks or one extra semicolon are let
    // through; for "DELETE FROM a; DELETE FROM b" the second DELETE is left over and the call is
    // refused before anything runs.
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        // The destructor does not run when this constructor throws, so the statement has to be
        // finalized by hand.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(QStringLiteral("パラメーター付きの SQL は 1 文だけ実行できます。"), sql);
    }
}

// Takes ownership of stmt, which the destructor finalizes. With a null stmt, step gives no row and
// columnCount is 0. The SQL text is kept just for error messages.
Statement::Statement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql) : m_db(db), m_stmt(stmt), m_sql(sql) {}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

void Statement::bind(const Params& params)
{
    // SQLite reports the highest parameter number, so a statement that uses ?1 twice expects one
    // value. Parameters count from 1 and the list from 0, hence the i + 1 below.
    const int expected = sqlite3_bind_parameter_count(m_stmt);
    if (expected != params.size())
        throw DbError(QStringLiteral("SQL 文のパラメーターは %1 個ですが、値が %2 個渡されました。")
                          .arg(expected)
                          .arg(params.size()),
                      m_sql);
    for (int i = 0; i < params.size(); ++i)
        bindOne(m_db, m_stmt, i + 1, params[i], m_sql);
}

void Statement::bindNamed(const NamedParams& params)
{
    // Starts with all the keys and strikes out each one that a placeholder uses; a key left at the
    // end matches nothing in the SQL, such as a misspelt name. A name used several times in the
    // SQL is one parameter to SQLite and is bound once.
    QStringList unused = params.keys();
    for (int i = 1; i <= sqlite3_bind_parameter_count(m_stmt); ++i) {
        const char* placeholder = sqlite3_bind_parameter_name(m_stmt, i);
        // SQLite's name includes the prefix, so ":date" is looked up as "date". A bare ? has no
        // name and is refused below.
        const QString name = placeholder ? QString::fromUtf8(placeholder + 1) : QString();
        const auto value = params.constFind(name);
        if (!placeholder || value == params.cend())
            throw DbError(QStringLiteral("SQL 文のパラメーター %1 に値が渡されていません。")
                              .arg(placeholder ? QString::fromUtf8(placeholder) : QStringLiteral("?")),
                          m_sql);
        bindOne(m_db, m_stmt, i, *value, m_sql);
        unused.removeOne(name);
    }
    if (!unused.isEmpty())
        throw DbError(QStringLiteral("SQL 文にパラメーター :%1 はありません。").arg(unused.first()), m_sql);
}

bool Statement::step()
{
    if (!m_stmt)
        return false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // An empty `what` leaves the lead to the error's class or to the general message. The call
    // does not return, so no return statement follows.
    throwSqliteError(m_db, QString(), m_sql);
}

void Statement::runToEnd()
{
    // Rows the statement returns are dropped; stepping on until there are none is what completes
    // it.
    while (step()) {
    }
}

void Statement::reset()
{
    // The reset comes first because SQLite refuses to bind to a statement that is still running.
    // Its result is ignored, as it only repeats the error of the last step. Bindings survive a
    // reset, so they are cleared separately.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

QString Statement::columnName(int i) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, i));
}

QVariant Statement::value(int i) const
{
    return fromSqlite(rawValue(i));
}

sqlite3_value* Statement::rawValue(int i) const
{
    return sqlite3_column_value(m_stmt, i);
}

QVector<QVariant> Statement::rowValues(int from) const
{
    // Leaves out the columns before `from`: with 5 columns and from = 2, the result holds columns
    // 2, 3 and 4. It must not exceed the column count.
    QVector<QVariant> row;
    const int n = columnCount();
    row.reserve(n - from);
    for (int i = from; i < n; ++i)
        row.append(value(i));
    return row;
}

// Dates and bools do not come back as such: bindOne stored them as ISO text and as 1 or 0, so they
// are read as QString and qint64.
QVariant fromSqlite(sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT: {
        // The text has to be fetched before its size: fetching may convert it to UTF-8, and the
        // byte count then refers to that form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(value)));
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
        return QVariant(QByteArray(data, sqlite3_value_bytes(value)));
    }
    default:
        return QVariant();
    }
}

QString engineErrorClass(int code)
{
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff is 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_IOERR:
        return QStringLiteral("ディスクの読み書きでエラーが発生しました。");
    case SQLITE_FULL:
        return QStringLiteral("ディスクがいっぱいです。");
    case SQLITE_READONLY:
        return QStringLiteral("データベースに書き込めません。ファイルが読み取り専用です。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        return QStringLiteral("データベースは他で使用中です。しばらく待ってから、もう一度やり直してください。");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("データベース ファイルが壊れているか、データベースではありません。");
    case SQLITE_CANTOPEN:
        return QStringLiteral("データベース ファイルを開けません。");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("データベース ファイルを使う権限がありません。");
    case SQLITE_NOMEM:
        return QStringLiteral("メモリが足りません。");
    case SQLITE_TOOBIG:
        return QStringLiteral("データが大きすぎます。");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("データの制約に違反しました。");
    default:
        return {};
    }
}

QString engineErrorClass(int code, const QString& folder)
{
    if (folder.isEmpty())
        return engineErrorClass(code);
    const QString shown = QDir::toNativeSeparators(folder);
    switch (code & 0xff) {
    case SQLITE_FULL:
        return QStringLiteral("ディスクがいっぱいです。フォルダ「%1」のあるディスクに空きを作ってください。")
            .arg(shown);
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
        // A journal or temporary file that could not be made beside the file.
        if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
            return savedfile::folderNotWritable(folder);
        return engineErrorClass(code);
    default:
        return engineErrorClass(code);
    }
}

QString folderOf(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    if (!file || !*file)
        return {};
    return QFileInfo(QString::fromUtf8(file)).absolutePath();
}

namespace {

// The files of the connection that the system let SQLite open only to read
// (the user may not write them, or their disk is read-only).
QStringList readOnlyFiles(sqlite3* db)
{
    QStringList files;
    // The name is null past the last schema, which ends the loop. Schemas without a file, in
    // memory or temporary, have an empty file name and are passed over.
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
        const char* file = sqlite3_db_filename(db, schema);
        if (file && *file && sqlite3_db_readonly(db, schema) == 1)
            files << QDir::toNativeSeparators(QString::fromUtf8(file));
    }
    return files;
}

// The class of the connection's current error; a write refused because a file
// is read-only names the file, as the connection may hold several.
QString currentErrorClass(sqlite3* db)
{
    const int code = sqlite3_extended_errcode(db);
    // Compares the whole extended code, so only the plain read-only error lists files; its
    // extended variants get the general text for their class.
    if (code == SQLITE_READONLY) {
        if (const QStringList files = readOnlyFiles(db); !files.isEmpty())
            return QStringLiteral(
                       "データベース ファイル '%1' に書き込めません。ファイルが読み取り専用です。ファイルに書き込む権限があるか確かめてください。")
                .arg(files.join(QStringLiteral("', '")));
    }
    return engineErrorClass(code, folderOf(db));
}

} // namespace

// The engine's class of error says what went wrong in the user's words; the
// caller's `what` leads only an error of the statement itself. The engine's
// own text stays as the last line, for support.
// Whether a message is the engine's own, which begins with an English word
// ("no such table: 表"): a function of ours fails with a Japanese message of
// its own, which needs no lead.
static bool isEngineText(const QString& message)
{
    return !message.isEmpty() && message.front().unicode() < 0x80 && message.front().isLetter();
}

void throwSqliteError(sqlite3* db, const QString& what, const QString& sql)
{
    // The lead is the first that applies: the class of the error, then `what`, then a general
    // sentence if the message is the engine's English. For "no such table: x" during a step, the
    // class and `what` are both empty, so the general sentence leads. A message of the program's
    // own then stands alone.
    const QString errorClass = currentErrorClass(db);
    const QString message = sqliteMessage(db);
    // A statement that fails as it runs (a table another program renamed
    // since it was prepared) is told in Japanese before the engine's text.
    const QString lead = !errorClass.isEmpty() ? errorClass
                         : !what.isEmpty() || !isEngineText(message)
                             ? what
                             : QStringLiteral("データベースの処理でエラーが発生しました。");
    const int code = sqlite3_errcode(db);
    throw DbError(lead.isEmpty() ? message : lead + u'\n' + message, sql,
                  code == SQLITE_CORRUPT || code == SQLITE_NOTADB);
}

void setUpSchema(sqlite3* db, const QString& schema)
{
    Statement journal(db, QStringLiteral("PRAGMA %1.journal_mode=DELETE").arg(quoteIdentifier(schema)));
    const QString mode = journal.step() ? journal.value(0).toString() : QString();
    if (mode.compare(QStringLiteral("delete"), Qt::CaseInsensitive) != 0)
        throw DbError(QStringLiteral("データベース '%1' のジャーナルを設定できませんでした (%2)。").arg(schema, mode));
    // A negative cache_size is in KiB, a positive one in pages: -8192 means 8 MiB whatever the
    // page size.
    Statement cache(db, QStringLiteral("PRAGMA %1.cache_size=-%2").arg(quoteIdentifier(schema)).arg(kPageCacheKiB));
    cache.step();
}

QString quoteIdentifier(const QString& name)
{
    // The name a"b becomes "a""b", which SQLite reads back as one identifier.
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QStringList schemaNames(sqlite3* db)
{
    Statement list(db, QStringLiteral("PRAGMA database_list"));
    QStringList names;
    while (list.step())
        names.append(list.value(1).toString());
    return names;
}

QString quoteTableName(sqlite3* db, const QString& name)
{
    // Splits at the first dot only, and only if an attached schema has that name: with acc
    // attached, acc.a.b becomes "acc"."a.b". Otherwise the dot is taken as part of the table's
    // name and the whole is quoted as one.
    const qsizetype dot = name.indexOf(u'.');
    if (dot > 0 && schemaNames(db).contains(name.left(dot), Qt::CaseInsensitive))
        return quoteIdentifier(name.left(dot)) + u'.' + quoteIdentifier(name.mid(dot + 1));
    return quoteIdentifier(name);
}

QString quoteKeywordFunctions(const QString& sql)
{
    static const QString names[] = {QStringLiteral("Left"), QStringLiteral("Right")};
    QString out;
    // Each quoted call adds two characters, so the extra 8 cover four calls before the string must
    // grow.
    out.reserve(sql.size() + 8);
    qsizetype i = 0;
    while (i < sql.size()) {
        // Copying quoted stretches and comments whole keeps a Left( inside them from being taken
        // for a call.
        const qsizetype past = skipQuoted(sql, i);
        if (past != i) {
            out += QStringView(sql).mid(i, past - i);
            i = past;
            continue;
        }
        if (!isIdentifierChar(sql[i])) {
            out += sql[i++];
            continue;
        }
        qsizetype end = i;
        // Taking the whole word first keeps a longer name such as TopLeft( from matching.
        while (end < sql.size() && isIdentifierChar(sql[end]))
            ++end;
        const QStringView word = QStringView(sql).mid(i, end - i);
        qsizetype next = end;
        while (next < sql.size() && sql[next].isSpace())
            ++next;
        // Only a following parenthesis, after blanks if any, marks a call, so LEFT JOIN stays a
        // keyword while left (a, 2) becomes "Left" (a, 2).
        const bool call = next < sql.size() && sql[next] == u'(';
        bool quoted = false;
        for (const QString& name : names) {
            if (call && word.compare(name, Qt::CaseInsensitive) == 0) {
                out += quoteIdentifier(name);
                quoted = true;
            }
        }
        if (!quoted)
            out += word;
        // Continues after the word, not at `next`, so that the blanks before the parenthesis are
        // copied too.
        i = end;
    }
    return out;
}

} // namespace db::detail

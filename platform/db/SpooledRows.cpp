#include "platform/db/SpooledRows.h"

#include "platform/base/SavedFile.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QVector>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace detail {

namespace {

// Rows are read back this many at a time: about a page of a list.
constexpr int kBlockRows = 64;
// The blocks kept decoded: the pages in sight of a preview, with room.
constexpr int kCachedBlocks = 8;
// Rows are gathered up to this size before they go to the file; the rows of
// a shorter list stay in memory, without a file.
constexpr qsizetype kWriteBytes = 256 * 1024;

// How a value is written: its SQLite type, then its bytes.
enum Tag : char { Null, Integer, Real, Text, Blob };

void appendNumber(QByteArray& out, const void* number, size_t size)
{
    out.append(static_cast<const char*>(number), qsizetype(size));
}

void appendValue(QByteArray& out, sqlite3_value* value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: {
        const qint64 number = sqlite3_value_int64(value);
        out.append(Integer);
        appendNumber(out, &number, sizeof number);
        break;
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_value_double(value);
        out.append(Real);
        appendNumber(out, &number, sizeof number);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const bool text = sqlite3_value_type(value) == SQLITE_TEXT;
        const char* data = text ? reinterpret_cast<const char*>(sqlite3_value_text(value))
                                : static_cast<const char*>(sqlite3_value_blob(value));
        const qint32 size = sqlite3_value_bytes(value);
        out.append(text ? Text : Blob);
        appendNumber(out, &size, sizeof size);
        out.append(data, size);
        break;
    }
    default:
        out.append(Null);
        break;
    }
}

// Reads the values back as fromSqlite() makes them, so that a spooled row is
// the row a recordset holds.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : m_at(bytes.constData()), m_end(bytes.constData() + bytes.size()) {}

    QVariant value()
    {
        const char tag = take(1)[0];
        switch (tag) {
        case Integer:
            return QVariant(number<qint64>());
        case Real:
            return QVariant(number<double>());
        case Text:
        case Blob: {
            const qint32 size = number<qint32>();
            const char* data = take(size);
            return tag == Text ? QVariant(QString::fromUtf8(data, size)) : QVariant(QByteArray(data, size));
        }
        default:
            return QVariant();
        }
    }

private:
    template <typename Number> Number number()
    {
        Number n;
        std::memcpy(&n, take(sizeof n), sizeof n);
        return n;
    }

    const char* take(qsizetype size)
    {
        if (size < 0 || m_end - m_at < size)
            throw DbError(QStringLiteral("一覧の一時ファイルが壊れています。"));
        const char* at = m_at;
        m_at += size;
        return at;
    }

    const char* m_at;
    const char* m_end;
};

// An unnamed owner-only file in the folder: it vanishes when it is closed,
// also when the program ends abruptly. -1, with errno, when none can be made.
int openSpoolFile(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    int fd = ::open(path.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // A file system without unnamed files: a named one, removed at once.
    QByteArray name = path + "/.rows-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.constData());
    return fd;
}

DbError spoolError(const QString& what, int error, const QString& folder)
{
    return DbError(
        QStringLiteral("%1\n%2\n(%3)").arg(what, savedfile::causeOf(error), QDir::toNativeSeparators(folder)));
}

// Closes the file when it goes, also when the query fails half-way.
struct OpenFile {
    OpenFile() = default;
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd = -1;
};

} // namespace

class RowSpool {
public:
    RowSpool(sqlite3* db, const QString& sql, const Params& params);
    RowSpool(const RowSpool&) = delete;
    RowSpool& operator=(const RowSpool&) = delete;

    const QStringList& columns() const { return m_columns; }
    int rowCount() const { return m_rowCount; }
    QVariant value(int row, int column);

private:
    void openIn(sqlite3* db);
    void flush(QByteArray& gathered);
    const QVector<QVector<QVariant>>& block(int index);
    QVector<QVector<QVariant>> readBlock(int index) const;
    QVector<QVector<QVariant>> decodeBlock(int index, const QByteArray& bytes) const;

    struct Block {
        int index;
        QVector<QVector<QVariant>> rows;
    };

    QString m_folder;
    OpenFile m_file;   // once the rows outgrow kWriteBytes
    QByteArray m_held; // the rows, while they did not
    QStringList m_columns;
    int m_rowCount = 0;
    qint64 m_size = 0;             // bytes written
    QVector<qint64> m_blockStarts; // where each block of rows starts, then the end
    QList<Block> m_cache;          // decoded blocks, the one used last first
    QMutex m_mutex;                // the cache and the file's reads
};

RowSpool::RowSpool(sqlite3* db, const QString& sql, const Params& params)
{
    Statement statement(db, sql, params);
    for (int i = 0; i < statement.columnCount(); ++i)
        m_columns.append(statement.columnName(i));
    QByteArray gathered;
    gathered.reserve(kWriteBytes + 4096);
    while (statement.step()) {
        if (m_rowCount % kBlockRows == 0)
            m_blockStarts.append(m_size + gathered.size());
        for (int i = 0; i < m_columns.size(); ++i)
            appendValue(gathered, statement.rawValue(i));
        ++m_rowCount;
        if (gathered.size() >= kWriteBytes) {
            if (m_file.fd < 0)
                openIn(db);
            flush(gathered);
        }
    }
    if (m_file.fd >= 0) {
        flush(gathered);
    } else {
        m_held = std::move(gathered);
        m_held.squeeze();
    }
    m_blockStarts.append(m_size + m_held.size());
}

// The spool lies beside the database's main file, where the company's data
// is (a temporary folder may be memory), or else in the temporary folder.
void RowSpool::openIn(sqlite3* db)
{
    const char* mainFile = sqlite3_db_filename(db, "main");
    QStringList folders;
    if (mainFile && *mainFile)
        folders << QFileInfo(QString::fromUtf8(mainFile)).absolutePath();
    folders << QDir::tempPath();
    int error = 0;
    for (const QString& folder : folders) {
        m_folder = folder;
        m_file.fd = openSpoolFile(folder);
        if (m_file.fd >= 0)
            return;
        error = errno;
    }
    throw spoolError(QStringLiteral("一覧の一時ファイルを作成できません。"), error, folders.first());
}

void RowSpool::flush(QByteArray& gathered)
{
    if (const int error = savedfile::writeAll(m_file.fd, gathered.constData(), gathered.size()))
        throw spoolError(QStringLiteral("一覧の一時ファイルに書き込めません。"), error, m_folder);
    m_size += gathered.size();
    gathered.clear();
}

QVariant RowSpool::value(int row, int column)
{
    QMutexLocker lock(&m_mutex);
    return block(row / kBlockRows).at(row % kBlockRows).at(column);
}

const QVector<QVector<QVariant>>& RowSpool::block(int index)
{
    for (int i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].index == index) {
            if (i > 0)
                m_cache.move(i, 0);
            return m_cache.first().rows;
        }
    }
    if (m_cache.size() >= kCachedBlocks)
        m_cache.removeLast();
    m_cache.prepend({index, readBlock(index)});
    return m_cache.first().rows;
}

QVector<QVector<QVariant>> RowSpool::readBlock(int index) const
{
    const qint64 start = m_blockStarts.at(index);
    const qsizetype size = m_blockStarts.at(index + 1) - start;
    if (m_file.fd < 0)
        return decodeBlock(index, QByteArray::fromRawData(m_held.constData() + start, size));
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t read = ::pread(m_file.fd, bytes.data() + got, size_t(bytes.size() - got), start + got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            throw spoolError(QStringLiteral("一覧の一時ファイルを読めません。"), read < 0 ? errno : EIO, m_folder);
        got += read;
    }
    return decodeBlock(index, bytes);
}

QVector<QVector<QVariant>> RowSpool::decodeBlock(int index, const QByteArray& bytes) const
{
    Reader reader(bytes);
    const int rows = std::min(kBlockRows, m_rowCount - index * kBlockRows);
    QVector<QVector<QVariant>> block(rows);
    for (QVector<QVariant>& row : block) {
        row.reserve(m_columns.size());
        for (int c = 0; c < m_columns.size(); ++c)
            row.append(reader.value());
    }
    return block;
}

} // namespace detail

SpooledRows::SpooledRows(Recordset rows) : m_memory(std::move(rows)) {}

SpooledRows SpooledRows::fromQuery(sqlite3* db, const QString& sql, const Params& params)
{
    SpooledRows rows;
    rows.m_spool = std::make_shared<detail::RowSpool>(db, sql, params);
    return rows;
}

int SpooledRows::recordCount() const
{
    return m_spool ? m_spool->rowCount() : m_memory.recordCount();
}

QStringList SpooledRows::columnNames() const
{
    return m_spool ? m_spool->columns() : m_memory.columnNames();
}

int SpooledRows::columnIndex(const QString& name) const
{
    return m_spool ? detail::columnIndex(m_spool->columns(), name) : m_memory.columnIndex(name);
}

QVariant SpooledRows::value(int row, int ordinal) const
{
    if (!m_spool)
        return m_memory.value(row, ordinal);
    detail::checkCell(recordCount(), fieldCount(), row, ordinal);
    return m_spool->value(row, ordinal);
}

QVariant SpooledRows::value(int row, const QString& name) const
{
    return value(row,
                 m_spool ? detail::requireColumn(m_spool->columns(), name) : detail::requireColumn(m_memory, name));
}

} // namespace db

#pragma once
// The database files of a connection read as they stand at one moment.

#include <QList>
#include <QString>

#include <functional>

struct sqlite3;

namespace db {

class Database;

// One read transaction over every file the connection has open. It reads each
// file's schema in turn, in the order the files were attached, and so takes a
// shared lock on each file, which SQLite keeps until the transaction ends: no
// writer, of this program or another copy of it, commits into any of the files
// while the snapshot lives, so their bytes read together are of one moment. A
// file whose rollback journal a crash left behind is rolled back as it is
// first read. A writer that holds a file past the connection's busy wait
// fails the snapshot (DbError, naming the file, which is in use).
class FileSnapshot {
public:
    explicit FileSnapshot(Database& db);
    ~FileSnapshot(); // ends the read transaction
    FileSnapshot(const FileSnapshot&) = delete;
    FileSnapshot& operator=(const FileSnapshot&) = delete;

    // Whether `path` names one of the files held (also through a link).
    bool holds(const QString& path) const;

    // Hands the bytes of the held file `path` to `write`, block by block, from
    // its start to its end. They are read through the connection's own handle
    // of the file: closing another descriptor of it would end every lock the
    // process holds on it. Throws DbError when the file cannot be read.
    void read(const QString& path, const std::function<void(const char*, qsizetype)>& write) const;

private:
    struct HeldFile {
        QString schema;
        QString path;
        QString canonical;
    };
    const HeldFile* find(const QString& path) const;

    sqlite3* m_db;
    QList<HeldFile> m_files;
};

} // namespace db

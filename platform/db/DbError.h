#pragma once
// The error of the database layer.

#include <QString>

#include <stdexcept>

namespace db {

// An error of the database layer. description() is what a handler shows;
// sql() is the statement that failed, when there was one; damagedFile()
// whether the engine found a file damaged or no database.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& description, const QString& sql = {}, bool damagedFile = false);
    QString description() const { return m_description; }
    QString sql() const { return m_sql; }
    bool damagedFile() const { return m_damagedFile; }

private:
    QString m_description;
    QString m_sql;
    bool m_damagedFile;
};

} // namespace db

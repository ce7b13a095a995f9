#pragma once
// The error of the database layer.

#include <QString>

#include <stdexcept>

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

} // namespace db

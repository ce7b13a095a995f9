#pragma once
// Internal to the database layer: the rows of the link table of an
// evaluation file.

#include "platform/db/Database.h"

namespace db::detail {

struct LinkRow {
    qint64 rowid = 0;
    QString name;
    QString connect; // "" for a row that links nothing
};

// Every row of the link table in stored order; none when the file has no
// link table.
QVector<LinkRow> readLinks(Database& evaluation);

// The full path of the file a connect string points at; a relative path is
// taken from the evaluation file's folder. "" when the string names no file.
QString linkTargetPath(const QString& evaluationFile, const QString& connect);

} // namespace db::detail

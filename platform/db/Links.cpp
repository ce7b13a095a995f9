/*
 * Builds and parses the connect strings of an evaluation file's links and re-points those links at
 * another file. refreshLinks reads the link rows, works out each connect string and its path, has
 * TargetFiles check the file and table, and only then stores the string, all in one transaction. A
 * failed check is returned in the result, whereas an exception rolls the whole pass back and goes
 * on to the caller.
 */
#include "platform/db/Links.h"

#include "platform/db/LinkList.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <map>

namespace db {

QString linkConnectString(const QString& targetPath)
{
    return QStringLiteral(";DATABASE=") + targetPath + QStringLiteral(";PWD=") + QString::fromLatin1(kPassword) + u';';
}

QString connectStringPath(const QString& connect)
{
    // The key counts only at the start or after a ';', so a longer key that merely ends in
    // DATABASE is not taken for it.
    static const QRegularExpression database(QStringLiteral("(^|;)\\s*DATABASE="),
                                             QRegularExpression::CaseInsensitiveOption);
    // The path runs to the next ";KEY=" or to a closing ';' at the end, so a
    // path may itself hold a ';'.
    static const QRegularExpression nextKey(QStringLiteral(";\\s*[A-Za-z][A-Za-z ]*=|;\\s*$"));
    const QRegularExpressionMatch m = database.match(connect);
    if (!m.hasMatch())
        return {};
    const qsizetype start = m.capturedEnd();
    const QRegularExpressionMatch end = nextKey.match(connect, start);
    // In ";DATABASE=C:/a;b.db;PWD=x;" the first ';' in the path is followed by "b.db", which is no
    // key, so the path ends at ";PWD=" and is "C:/a;b.db".
    return (end.hasMatch() ? connect.mid(start, end.capturedStart() - start) : connect.mid(start)).trimmed();
}

namespace detail {

QVector<LinkRow> readLinks(Database& evaluation)
{
    // The rows are collected in full first, so refreshLinks does not update the table while still
    // stepping through it.
    QVector<LinkRow> links;
    const QString table = QString::fromLatin1(kLinkTable);
    if (!evaluation.tableExists(table))
        return links;
    Statement rows(evaluation.handle(),
                   QStringLiteral("SELECT rowid, Name, Connect FROM %1 ORDER BY rowid").arg(quoteIdentifier(table)));
    while (rows.step())
        links.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString()});
    return links;
}

QString linkTargetPath(const QString& evaluationFile, const QString& connect)
{
    const QString path = connectStringPath(connect);
    if (path.isEmpty())
        return {};
    // An absolute path stays as it is. With the evaluation file "/x/eval/e.db", "../data/a.db"
    // becomes "/x/data/a.db"; cleaning also gives one spelling to the path that TargetFiles uses
    // as its key.
    return QDir::cleanPath(QFileInfo(evaluationFile).absoluteDir().absoluteFilePath(path));
}

} // namespace detail

namespace {

bool repointable(const QString& connect)
{
    // Both prefixes are exactly ten characters long, so a new prefix of another length needs more
    // than a change to the comparison.
    const QString head = connect.left(10);
    return head == QLatin1String(";DATABASE=") || head == QLatin1String("MS Access;");
}

// Opens each target file once per pass.
class TargetFiles {
public:
    // "" when the file holds the table, else why the link cannot be refreshed.
    QString problem(const QString& path, const QString& table)
    {
        // Looked up before the file is opened, so that a missing file and a missing permission
        // each get their own message.
        if (const int error = detail::fileLookUpError(path))
            return (detail::isPermissionError(error)
                        ? QStringLiteral("リンク先のファイル '%1' を使う権限がありません。")
                        : QStringLiteral("リンク先のファイル '%1' が見つかりません。"))
                .arg(path);
        try {
            auto it = m_open.find(path);
            if (it == m_open.end())
                it = m_open.emplace(path, Database(path)).first;
            if (!it->second.tableExists(table))
                return QStringLiteral("リンク先のファイル '%1' にテーブル '%2' がありません。").arg(path, table);
        } catch (const DbError& e) {
            // A target that cannot be opened or read becomes this link's problem text, so it ends
            // the pass without a rollback.
            return e.description();
        }
        return {};
    }

private:
    std::map<QString, Database> m_open;
};

} // namespace

LinkRefreshResult refreshLinks(const QString& evaluationFile, const QString& target, const QStringList& group)
{
    Database evaluation(evaluationFile);
    LinkRefreshResult result;
    TargetFiles targets;
    evaluation.begin();
    try {
        for (const detail::LinkRow& link : detail::readLinks(evaluation)) {
            if (link.connect.isEmpty() || !group.contains(link.name))
                continue; // a re-pointed link outside the group is not stored
            const QString connect = repointable(link.connect) ? linkConnectString(target) : link.connect;
            const QString path = detail::linkTargetPath(evaluationFile, connect);
            const QString problem =
                path.isEmpty()
                    ? QStringLiteral("接続文字列 '%1' にリンク先のファイルが指定されていません。").arg(connect)
                    : targets.problem(path, link.name);
            if (!problem.isEmpty()) {
                result.ok = false;
                result.errorText = link.name + QStringLiteral(" : ") + problem;
                // Leaving by break still reaches the commit, which keeps the links updated earlier
                // in the loop.
                break;
            }
            evaluation.execute(QStringLiteral("UPDATE %1 SET Connect = ? WHERE rowid = ?")
                                   .arg(detail::quoteIdentifier(QString::fromLatin1(kLinkTable))),
                               {connect, link.rowid});
        }
        evaluation.commit();
    } catch (...) {
        evaluation.rollback();
        throw;
    }
    return result;
}

} // namespace db

#pragma once
// Small company files for the database layer's tests: every group table of
// the link groups, in files of a temporary company folder.

#include "platform/db/Db.h"
#include "schema/LinkGroups.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace dbtest {

inline QStringList groupTables(const schema::LinkGroup& group)
{
    QStringList names;
    for (const std::string& name : group.tables)
        names.append(QString::fromStdString(name));
    return names;
}

inline QString oldTarget()
{
    return QStringLiteral("/old/place/古い基本db.mdb");
}

// The description of the database error `work` throws, "" when it throws
// none. Root may enter any folder and read any file, so where the test runs as
// root the work runs in a thread of its own whose file-system user is
// "nobody", which takes that power from it, as a user without it meets the
// files.
inline QString failureAsAUser(const std::function<void()>& work)
{
    QString description;
    std::thread([&] {
        if (::geteuid() == 0)
            ::syscall(SYS_setfsuid, 65534);
        try {
            work();
        } catch (const db::DbError& e) {
            description = e.description();
        }
    }).join();
    return description;
}

// Writes a file that holds exactly `bytes`.
inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates (or opens) a file and gives it tables of two text columns.
inline void addTables(const QString& path, const QStringList& tables)
{
    db::Database file(path, true);
    file.begin();
    for (const QString& table : tables)
        file.execute(QStringLiteral("CREATE TABLE \"%1\" (Code TEXT, 名称 TEXT)").arg(table));
    file.commit();
}

// A company folder "テスト" whose evaluation file links every group table to
// an old place, and whose other files hold their groups' tables.
class LinkedCompany {
public:
    explicit LinkedCompany(const QStringList& missingFromCompetency = {})
    {
        const QString folder = m_temp.path() + QStringLiteral("/テスト");
        QDir().mkpath(folder);
        files = db::CompanyFileSet::inFolder(folder);
        QStringList competency = groupTables(schema::competencyLinkGroup());
        for (const QString& missing : missingFromCompetency)
            competency.removeAll(missing);
        addTables(files.competency(), competency);
        addTables(files.viewpoint(), groupTables(schema::viewpointLinkGroup()));
        addTables(files.basic(), groupTables(schema::basicLinkGroup()));
        addTables(files.evaluation(), {QStringLiteral("H評価入力")});
        db::Database evaluation(files.evaluation());
        evaluation.begin();
        evaluation.execute(QStringLiteral("CREATE TABLE MSysLinks (Name TEXT PRIMARY KEY, Connect TEXT)"));
        for (const schema::LinkGroup* group : schema::linkGroups()) {
            for (const QString& table : groupTables(*group))
                addLink(evaluation, table, db::linkConnectString(oldTarget()));
        }
        evaluation.commit();
    }

    static void addLink(db::Database& evaluation, const QString& name, const QVariant& connect)
    {
        evaluation.execute(QStringLiteral("INSERT INTO MSysLinks (Name, Connect) VALUES (?, ?)"), {name, connect});
    }

    QString connectOf(const QString& table) const
    {
        db::Database evaluation(files.evaluation());
        return evaluation.scalar(QStringLiteral("SELECT Connect FROM MSysLinks WHERE Name = ?"), {table}).toString();
    }

    // The three passes of a company opening, each expected to succeed.
    void refreshAll() const
    {
        const std::pair<QString, const schema::LinkGroup*> passes[] = {
            {files.competency(), &schema::competencyLinkGroup()},
            {files.viewpoint(), &schema::viewpointLinkGroup()},
            {files.basic(), &schema::basicLinkGroup()},
        };
        for (const auto& [target, group] : passes) {
            const db::LinkRefreshResult result = db::refreshLinks(files.evaluation(), target, groupTables(*group));
            ASSERT_TRUE(result.ok) << result.errorText.toStdString();
            ASSERT_EQ(result.errorText, QString());
        }
    }

    db::CompanyFileSet files;

private:
    QTemporaryDir m_temp;
};

} // namespace dbtest

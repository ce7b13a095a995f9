#pragma once
// An open sample company for the master tests, with or without the wage and
// bonus files, and short ways to count and plant rows holding a code.

#include "masters/MasterStore.h"
#include "tests/common/ShellFixture.h"

namespace masterstest {

class MasterFixture : public shelltest::ShellFixture {
protected:
    void openSample(bool withWageAndBonus = true)
    {
        makeCompany(QStringLiteral("テスト商事"), withWageAndBonus);
        openCompany(QStringLiteral("テスト商事"));
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    // Rows of `table` ("wage.C手当マトリックス", "履歴書テーブル") whose column holds the code.
    static int count(const QString& table, const QString& column, const QString& code)
    {
        return conn()
            .scalar(QStringLiteral("select count(*) from %1 where \"%2\" = ?").arg(quoted(table), column), {code})
            .toInt();
    }

    static void plant(const QString& table, const QString& column, const QString& code)
    {
        conn().execute(QStringLiteral("INSERT INTO %1 (\"%2\") VALUES (?)").arg(quoted(table), column), {code});
    }

    // The entry of `code` as the master form reads it when an edit begins.
    static storedrow::Row entryAsRead(masters::MasterStore& store, const QString& code)
    {
        db::Recordset rows = store.rows();
        EXPECT_TRUE(rows.findValue(QStringLiteral("Code"), code)) << code.toStdString();
        return store.rowAsRead(rows, rows.position());
    }

    // The edit of the entry of `before`, as the master form writes it.
    static MaybeRefusal edit(masters::MasterStore& store, const QString& before, const masters::MasterEntry& entry)
    {
        return store.update(entryAsRead(store, before), entry);
    }

    // The deletion of the entry of `code`, as the master form runs it.
    static MaybeRefusal remove(masters::MasterStore& store, const QString& code)
    {
        return store.remove(entryAsRead(store, code));
    }

    static QString quoted(const QString& table)
    {
        const qsizetype dot = table.indexOf(QLatin1Char('.'));
        return dot < 0 ? QStringLiteral("\"%1\"").arg(table)
                       : QStringLiteral("%1.\"%2\"").arg(table.left(dot), table.mid(dot + 1));
    }
};

} // namespace masterstest

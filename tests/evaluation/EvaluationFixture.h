#pragma once
// A small sample company, open as the shell opens it, with the evaluation
// road's context reset: the sample holds the set-up and scores of type key
// "10" (type code "01", 定期評価) at 2025-04-01 and 2025-10-01.

#include "common/Context.h"
#include "common/ReferenceDateSnapshot.h"
#include "tests/common/ShellFixture.h"

#include <QVariant>

#include <string>

namespace evaltest {

inline const QDate kFirstDate(2025, 4, 1);
inline const QDate kSecondDate(2025, 10, 1);
inline const QString kTypeKey = QStringLiteral("10");

// What a Yes/No column such as 表示 may hold and whether it reads as Yes:
// files another program kept hold Yes as -1, and a flag never set is No.
struct StoredFlag {
    QVariant stored;
    bool yes;
    std::string name() const { return stored.isNull() ? "NULL" : stored.toString().toStdString(); }
};
inline const StoredFlag kStoredFlags[] = {{-1, true}, {2, true}, {0, false}, {QVariant(), false}};

class EvaluationFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        openCompany(writeCompany());
        resetEvaluationContext();
    }

    // Writes the company the tests open and returns its key: the small
    // sample without wage and bonus files, unless a fixture needs another.
    virtual QString writeCompany()
    {
        makeCompany(QStringLiteral("評価テスト"), false);
        return QStringLiteral("評価テスト");
    }

    // The context of the input and adjustment road, of the sample's type "10".
    static context::EvaluationContext& resetEvaluationContext()
    {
        context::current() = {};
        context::current().road = context::Road::InputAdjust;
        context::EvaluationContext& evaluation = context::current().evaluation;
        evaluation.typeCode = QStringLiteral("01");
        evaluation.typeName = QStringLiteral("定期評価");
        evaluation.typeKey = kTypeKey;
        return evaluation;
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    static int count(const QString& table, const QString& where = {}, const db::Params& params = {})
    {
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table +
                            (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
        return conn().scalar(sql, params).toInt();
    }

    static int countAt(const QString& table, const QDate& date)
    {
        return count(table, QStringLiteral("基準日 = ?"), {db::dates::iso(date)});
    }

    static void buildSnapshot(const QDate& date)
    {
        snapshot::build(conn(), snapshot::evaluationRequest(date, date, date));
    }
};

} // namespace evaltest

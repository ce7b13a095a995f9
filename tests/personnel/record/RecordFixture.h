#pragma once
// An open sample company for the personnel record tests, with a few employees
// of known data added, the clock fixed and the current context cleared.

#include "common/Context.h"
#include "personnel/record/Reading.h"
#include "platform/base/Clock.h"
#include "schema/LinkGroups.h"
#include "tests/common/ShellFixture.h"

#include <QDir>
#include <QFile>

namespace recordtest {

inline const QString kCompany = QStringLiteral("テスト商事");
// The fixed day the tests run on.
inline const QDate kToday(2024, 6, 15);

class RecordFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        copyTemplate(withWageAndBonus());
        openCompany(kCompany);
        appclock::setFixed(QDateTime(kToday, QTime(10, 0)));
        resetContext();
        personnel::setReadingMode(0);
    }
    void TearDown() override
    {
        appclock::clearFixed();
        resetContext();
        personnel::setReadingMode(0);
        ShellFixture::TearDown();
    }

    virtual bool withWageAndBonus() const { return true; }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }
    static int count(const QString& sql, const db::Params& params = {}) { return conn().scalar(sql, params).toInt(); }

    // An employee of known data (dates as ISO text; codes of the three groups).
    static void addEmployee(const QString& code, const QString& name,
                            const QString& birth = QStringLiteral("1970-04-01"),
                            const QString& hired = QStringLiteral("1992-04-01"), bool retired = false,
                            const QString& sex = QStringLiteral("2"), const QString& marital = QStringLiteral("3"),
                            const QString& household = QStringLiteral("1"))
    {
        conn().execute(
            QStringLiteral(
                "INSERT INTO 履歴書テーブル (社員Code,氏名,フリガナ,性別,婚姻区分,世帯主区分,生年月日,入社日,"
                "最終学歴,退職フラグ) VALUES (?,?,?,?,?,?,?,?,?,?)"),
            {code, name, QStringLiteral("ﾃｽﾄ"), sex, marital, household, birth, hired, QStringLiteral("05"), retired});
    }
    static void setSwitch(const QString& column, bool on)
    {
        conn().execute(QStringLiteral("UPDATE 入力可・不可テーブル SET %1 = ?").arg(column), {on});
    }
    static void narrowTo(const QStringList& codes)
    {
        conn().execute(QStringLiteral("DELETE FROM 社員絞込"));
        for (const QString& code : codes)
            conn().execute(QStringLiteral("INSERT INTO 社員絞込 (社員Code) VALUES (?)"), {code});
    }

    static void resetContext() { context::current() = {}; }

private:
    // The sample company is written once per test program and copied for
    // each test, so every test starts from the same files.
    void copyTemplate(bool wageAndBonus)
    {
        static QTemporaryDir templates;
        const QString key = wageAndBonus ? QStringLiteral("full") : QStringLiteral("basic");
        const QString source = templates.path() + u'/' + key + u'/' + kCompany;
        if (!QDir(source).exists()) {
            sample::Options options;
            options.employees = 20;
            options.withWage = wageAndBonus;
            options.withBonus = wageAndBonus;
            sample::makeCompany(templates.path() + u'/' + key, kCompany, options);
        }
        const QString target = shell::companyFolder(kCompany);
        QDir().mkpath(target);
        for (const QString& file : QDir(source).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(source + u'/' + file, target + u'/' + file));
        // The copy's links point at its own files, as the company opening does.
        const db::CompanyFileSet files = db::CompanyFileSet::inFolder(target);
        for (const schema::LinkGroup* group : schema::linkGroups()) {
            QStringList tables;
            for (const std::string& table : group->tables)
                tables << QString::fromStdString(table);
            ASSERT_TRUE(db::refreshLinks(files.evaluation(), sample::filePath(files, group->target), tables).ok);
        }
    }
};

} // namespace recordtest

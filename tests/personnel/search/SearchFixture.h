#pragma once
// A sample company whose personnel record, transfers, family and
// qualifications are replaced by a few employees chosen for each test, with
// the sample's code masters kept.

#include "common/Context.h"
#include "tests/common/ShellFixture.h"

namespace searchtest {

struct Person {
    const char* code;
    const char* name;
    const char* reading;
    const char* sex;            // 性別 code
    const char* birth;          // ISO, or nullptr
    const char* hired;          // ISO, or nullptr
    const char* left = nullptr; // 退職日: retired when set
};

class SearchFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("検索"), false);
        openCompany(QStringLiteral("検索"));
        for (const char* table : {"履歴書テーブル", "異動テーブル", "家族テーブル", "資格・免許テーブル", "社員絞込"})
            conn().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        resetPurposes();
    }

    void TearDown() override
    {
        resetPurposes();
        ShellFixture::TearDown();
    }

    static void resetPurposes() { context::current() = {}; }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    static QVariant text(const char* value) { return value ? QVariant(QString::fromUtf8(value)) : QVariant(); }

    // Married, householder and the other coded items set, so that every list
    // and sheet takes the employee.
    static void addPerson(const Person& p)
    {
        conn().execute(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 氏名, フリガナ, 性別, 生年月日, 入社日,"
                                      " 退職フラグ, 退職日, 婚姻区分, 世帯主区分, 最終学歴, 出身地, 採用区分, 自由1,"
                                      " 郵便番号, 住所1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2', '2', '05', '13', '01',"
                                      " '02', '100-0005', '東京都千代田区')"),
                       {text(p.code), text(p.name), text(p.reading), text(p.sex), text(p.birth), text(p.hired),
                        p.left != nullptr, text(p.left)});
    }

    // A transfer to category 01, the department and section, position,
    // job type and course 01, grade 3, pay step 12, rating B.
    static void addTransfer(const char* code, const char* date, const char* department = "01",
                            const char* section = "01", const char* position = "01")
    {
        conn().execute(QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分, 所属大, 所属小, 役職,"
                                      " 職種, コース, 等級, 号俸, 評語) VALUES (?, ?, '01', ?, ?, ?, '01', '01', '3',"
                                      " 12, 'B')"),
                       {text(code), text(date), text(department), text(section), text(position)});
    }

    static void addFamily(const char* code, const char* name, const char* relation, const char* birth,
                          const char* dependant = "2")
    {
        conn().execute(QStringLiteral("INSERT INTO 家族テーブル (社員Code, 氏名, フリガナ, 続柄, 性別, 生年月日, 扶養,"
                                      " 同居, 障害) VALUES (?, ?, 'ｶｿﾞｸ', ?, '3', ?, ?, '2', '3')"),
                       {text(code), text(name), text(relation), text(birth), text(dependant)});
    }

    static void addQualification(const char* code, const char* qualification, const char* necessity,
                                 const char* acquired)
    {
        conn().execute(QStringLiteral("INSERT INTO 資格・免許テーブル (社員Code, 資格・免許, 業務必要性, 取得年月日)"
                                      " VALUES (?, ?, ?, ?)"),
                       {text(code), text(qualification), text(necessity), text(acquired)});
    }

    static QStringList column(const db::SpooledRows& rs, const QString& name)
    {
        QStringList values;
        for (int r = 0; r < rs.recordCount(); ++r)
            values << rs.value(r, name).toString();
        return values;
    }

    static QStringList narrowed()
    {
        return column(conn().query(QStringLiteral("SELECT 社員Code FROM 社員絞込 ORDER BY ID")),
                      QStringLiteral("社員Code"));
    }
};

} // namespace searchtest

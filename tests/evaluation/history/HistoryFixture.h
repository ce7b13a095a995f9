#pragma once
// A sample company whose people and results are replaced by a small, known
// history: five employees, four reference dates of both kinds before the
// current date 2025-04-01. The evaluation design (sheets, elements, scales) is
// the sample's: sheets 1 and 2 total on "A～E（5段階）", sheet 3 on
// "S～D（5段階）"; every sheet rates its elements on "A～E（5段階）".

#include "evaluation/history/HistoryStore.h"
#include "tests/common/ShellFixture.h"

#include <QComboBox>

namespace historytest {

inline const QDate kCurrent(2025, 4, 1);
inline const QDate kD1(2023, 4, 1);  // input road
inline const QDate kD2(2023, 10, 1); // input road
inline const QDate kD3(2024, 4, 1);  // combined
inline const QDate kD4(2024, 10, 1); // input road
inline const QString kScale9 = QStringLiteral("A～E（5段階）");
inline const QString kScale5 = QStringLiteral("S～D（5段階）");

class HistoryFixture : public shelltest::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        makeCompany(QStringLiteral("履歴"), false);
        openCompany(QStringLiteral("履歴"));
        for (const char* table : {"履歴書テーブル", "異動テーブル", "Hデータ取込年月日集計", "H評価入力計得点＿決定",
                                  "H評価入力＿決定", "H評価シート対応社員"})
            conn().execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
        registerDate(kD1, "1");
        registerDate(kD2, "1");
        registerDate(kD3, "2");
        registerDate(kD4, "1");
        // 000001: grade 3 from 2020; results on sheet 1, then on sheet 3.
        person("000001", "青木 一郎", "1980-05-10");
        transfer("000001", "2020-04-01", "3", "01");
        total("000001", kD1, 80, "B", "1");
        total("000001", kD2, 75, QVariant(), "1"); // not confirmed yet: no word
        combined("000001", kD3, 70, "C", "1");
        total("000001", kD4, 90, "A", "3");
        element("000001", kD1, "1", 4, "1");
        element("000001", kD2, "1", 0, "1");
        element("000001", kD4, "1", 5, "3"); // the same code on another sheet
        // 000002: in grade 3 only from 2024-01-01; a combined row without a
        // score, and two rows at one date.
        person("000002", "井上 二郎", "1985-07-01");
        transfer("000002", "2019-04-01", "2", "02");
        transfer("000002", "2024-01-01", "3", "02");
        total("000002", kD1, 60, "D", "1");
        combined("000002", kD3, QVariant(), "B", "1");
        total("000002", kD4, 65, "C", "1");
        total("000002", kD4, 66, "C", "2");
        // 000003: grade 2, outside every grade 3 run.
        person("000003", "上田 三郎", "1990-01-01");
        transfer("000003", "2018-04-01", "2", "01");
        total("000003", kD1, 50, "D", "1");
        // 000004: grade 3 without a birth date; a score that is not a number.
        person("000004", "江藤 四郎", QVariant());
        transfer("000004", "2010-04-01", "3", "01");
        total("000004", kD1, QStringLiteral("未定"), "B", "1");
        total("000004", kD4, 85, "B", QVariant());
        // 000005: grade 3, then 4, then 3 again: the first date is the first stay.
        person("000005", "大野 五郎", "1975-03-03");
        transfer("000005", "2015-04-01", "3", "01");
        transfer("000005", "2018-04-01", "4", "01");
        transfer("000005", "2022-04-01", "3", "01");
        total("000005", kD1, 1234.5, "S", "1");
    }

    static db::CompanyConnection& conn() { return shell::companyConnection(); }

    // The form's six date choices, in order, found by the names they are
    // read by; a missing one stays null.
    static QList<QComboBox*> dateChoices(QWidget& form)
    {
        QList<QComboBox*> dates(6);
        for (QComboBox* combo : form.findChildren<QComboBox*>()) {
            for (int slot = 0; slot < dates.size(); ++slot) {
                if (combo->accessibleName() == QStringLiteral("表示する基準日 %1").arg(slot + 1))
                    dates[slot] = combo;
            }
        }
        return dates;
    }

    static void registerDate(const QDate& date, const char* kind)
    {
        conn().execute(
            QStringLiteral("INSERT INTO Hデータ取込年月日集計 (基準日, 評価種別Code, 区分) VALUES (?, '01', ?)"),
            {date, QString::fromUtf8(kind)});
    }

    static void person(const char* code, const char* name, const QVariant& birth)
    {
        conn().execute(QStringLiteral("INSERT INTO 履歴書テーブル (社員Code, 氏名, 生年月日, 入社日, 退職フラグ)"
                                      " VALUES (?, ?, ?, '2000-04-01', 0)"),
                       {QString::fromUtf8(code), QString::fromUtf8(name), birth});
    }

    static void transfer(const char* code, const char* date, const char* grade, const char* position)
    {
        conn().execute(
            QStringLiteral("INSERT INTO 異動テーブル (社員Code, 異動日, 社員区分, 所属大, 所属小, 役職, 等級)"
                           " VALUES (?, ?, '01', '01', '01', ?, ?)"),
            {QString::fromUtf8(code), QString::fromUtf8(date), QString::fromUtf8(position), QString::fromUtf8(grade)});
    }

    static void total(const char* code, const QDate& date, const QVariant& score, const QVariant& word,
                      const QVariant& sheet)
    {
        conn().execute(QStringLiteral("INSERT INTO H評価入力計得点＿決定 (社員Code, 基準日, 評価種別, 調整後得点,"
                                      " 評価シート名, 最終評価) VALUES (?, ?, '10', ?, ?, ?)"),
                       {QString::fromUtf8(code), date, score, sheet, word});
    }

    static void combined(const char* code, const QDate& date, const QVariant& score, const QVariant& word,
                         const QVariant& sheet)
    {
        conn().execute(QStringLiteral("INSERT INTO H評価シート対応社員 (社員Code, 評価シート名, 基準日, 評価種別,"
                                      " 結合得点, 結合評語) VALUES (?, ?, ?, '10', ?, ?)"),
                       {QString::fromUtf8(code), sheet, date, score, word});
    }

    static void element(const char* code, const QDate& date, const char* element, const QVariant& score,
                        const char* sheet)
    {
        conn().execute(QStringLiteral("INSERT INTO H評価入力＿決定 (社員Code, 評価要素, 基準日, 評価種別, 評価シート名,"
                                      " 調整後評価点) VALUES (?, ?, ?, '10', ?, ?)"),
                       {QString::fromUtf8(code), QString::fromUtf8(element), date, QString::fromUtf8(sheet), score});
    }

    // A grade 3 run over all employees with the four dates in slots 0, 1, 3 and 5.
    static history::Conditions gradeRun()
    {
        history::Conditions c;
        c.currentDate = kCurrent;
        c.dates = {kD1, kD2, QDate(), kD3, QDate(), kD4};
        c.grade = QStringLiteral("3");
        return c;
    }

    static history::Run prepared(const history::Conditions& c)
    {
        auto run = history::prepareRun(conn(), c);
        if (auto* refused = std::get_if<history::RunRefusal>(&run)) {
            ADD_FAILURE() << refused->refusal.text.toStdString();
            return {c, {}};
        }
        return std::get<history::Run>(run);
    }

    // The rows of HHyou13 by employee code: the columns 社員Code to 平均点.
    static std::map<QString, QStringList> rows()
    {
        std::map<QString, QStringList> byCode;
        db::Recordset rs = history::historyRows(conn());
        for (int r = 0; r < rs.recordCount(); ++r) {
            QStringList cells;
            for (int c = 1; c < rs.fieldCount(); ++c)
                cells << rs.value(r, c).toString();
            byCode[rs.value(r, 1).toString()] = cells;
        }
        return byCode;
    }
};

} // namespace historytest

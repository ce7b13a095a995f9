// The personnel tables and the code masters of the basic file.

#include "schema/Schema.h"
#include "schema/TableBuilders.h"

namespace schema {

using namespace build;

namespace {

// Names of the maintained masters are checked to 16 Shift-JIS bytes; the other
// masters are not edited by this system and get room for longer names.
constexpr int kMasterNameSize = 16;
constexpr int kFixedMasterNameSize = 20;

TableDef master(const std::string& table, const std::string& nameColumn, int nameSize = kMasterNameSize)
{
    return {table, DbFile::Basic, {masterCode("Code"), text(nameColumn, nameSize)}, {"Code"}};
}

// A master whose entries may be used from 設定年月日 on.
TableDef datedMaster(const std::string& table, const std::string& nameColumn)
{
    return {
        table, DbFile::Basic, {masterCode("Code"), text(nameColumn, kMasterNameSize), date("設定年月日")}, {"Code"}};
}

TableDef personalRecord()
{
    // The record form reads its columns by name; the evaluator error lists read
    // the name from "select *" at ordinal 3, so 氏名 stands fourth.
    return {"履歴書テーブル",
            DbFile::Basic,
            {employeeCode(),       yesNo("退職フラグ"),    date("退職日"),         text("氏名", 20),
             text("フリガナ", 20), masterCode("性別"),     masterCode("婚姻区分"), masterCode("世帯主区分"),
             date("生年月日"),     date("入社日"),         masterCode("最終学歴"), text("郵便番号", 8),
             text("住所1", 40),    text("住所2", 40),      text("電話番号", 13),   text("fax番号", 13),
             masterCode("出身地"), masterCode("住宅区分"), masterCode("採用区分"), masterCode("自由1"),
             masterCode("自由2"),  masterCode("自由3"),    masterCode("自由4"),    masterCode("自由5")},
            {"社員Code"}};
}

TableDef transfers()
{
    return {"異動テーブル",
            DbFile::Basic,
            joined({{employeeCode(), date("異動日"), masterCode("異動事由")},
                    postingCodes(),
                    {masterCode("等級"), // "1" to "20", no leading zeros
                     integer("号俸"),    // pay step: only shown, a whole number
                     text("評語", 4),    // rating word: only shown
                     text("コメント", 200)}}),
            {"社員Code", "異動日"}};
}

TableDef family()
{
    return {"家族テーブル",
            DbFile::Basic,
            {employeeCode(), text("氏名", 20), text("フリガナ", 20), masterCode("続柄"), masterCode("性別"),
             date("生年月日"), masterCode("扶養"), masterCode("同居"), masterCode("障害")},
            {"社員Code", "続柄"}};
}

TableDef qualifications()
{
    return {"資格・免許テーブル",
            DbFile::Basic,
            {employeeCode(), masterCode("資格・免許"), masterCode("業務必要性"), date("取得年月日")},
            {"社員Code", "資格・免許"}};
}

TableDef inputSwitches()
{
    TableDef table{"入力可・不可テーブル", DbFile::Basic, {}, {}};
    for (const char* name :
         {"婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2",    "tel",   "fax",  "出身地",    "住宅区分",
          "採用区分", "自由1",      "自由2",    "自由3", "自由4",    "自由5", "等級", "所属小",    "コース",
          "コメント", "フリガナ",   "氏名",     "性別",  "生年月日", "同居",  "障害", "取得年月日"})
        table.columns.push_back(yesNo(name));
    return table;
}

TableDef narrowedEmployees()
{
    return {"社員絞込", DbFile::Basic, {counter("ID"), employeeCode()}, {"ID"}};
}

std::vector<TableDef> codeMasters()
{
    std::vector<TableDef> masters{
        datedMaster("社員区分マスタ", "社員区分"),
        datedMaster("所属大マスタ", "所属大"),
        {"所属小マスタ",
         DbFile::Basic,
         {masterCode("所属大"), masterCode("Code"), text("所属小", kMasterNameSize), date("設定年月日")},
         {"所属大", "Code"}},
        datedMaster("役職マスタ", "役職"),
        datedMaster("職種マスタ", "職種"),
        datedMaster("コースマスタ", "コース"),
        master("異動事由マスタ", "異動事由", kFixedMasterNameSize),
        {"最終学歴マスタ",
         DbFile::Basic,
         {masterCode("Code"), text("最終学歴", kFixedMasterNameSize), integer("対応年齢")},
         {"Code"}},
        master("出身地マスタ", "出身地", kFixedMasterNameSize),
        master("住宅区分マスタ", "住宅区分", kFixedMasterNameSize),
        master("採用区分マスタ", "採用区分", kFixedMasterNameSize),
        master("性別マスタ", "性別", kFixedMasterNameSize),
        master("婚姻区分マスタ", "婚姻区分", kFixedMasterNameSize),
        master("世帯主区分マスタ", "世帯主区分", kFixedMasterNameSize),
        master("続柄グループマスタ", "続柄グループ", kFixedMasterNameSize),
        {"続柄マスタ",
         DbFile::Basic,
         {masterCode("Code"), text("続柄", kFixedMasterNameSize), masterCode("続柄グループ")},
         {"Code"}},
        master("扶養マスタ", "扶養", kFixedMasterNameSize),
        master("同居マスタ", "同居", kFixedMasterNameSize),
        master("障害マスタ", "障害", kFixedMasterNameSize),
        master("資格・免許マスタ", "資格・免許", 40),
        master("業務必要性マスタ", "業務必要性", kFixedMasterNameSize),
        // Grades: the codes are the grade numbers "1" to "20" that 異動テーブル.等級 holds.
        master("等級マスタ", "等級", kFixedMasterNameSize),
    };
    for (int n = 1; n <= 5; ++n)
        masters.push_back(master("自由マスタ" + std::to_string(n), "自由" + std::to_string(n)));
    return masters;
}

} // namespace

std::vector<TableDef> personnelTables()
{
    std::vector<TableDef> tables{personalRecord(), transfers(),     family(),
                                 qualifications(), inputSwitches(), narrowedEmployees()};
    for (TableDef& m : codeMasters())
        tables.push_back(std::move(m));
    return tables;
}

} // namespace schema

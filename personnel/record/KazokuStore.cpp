/*
 * Reads and writes the family members of one employee and checks what is entered for them. The
 * members are read in two forms, with codes by rows and with the masters' names by gridRows; both
 * sort by the relationship code, so that a grid position leads to the row for rowAsRead. Writes go
 * through EmployeeRows, taking the column names from the keys of a map, and do not call the checks
 * of name, relationship and birth date.
 */
#include "personnel/record/KazokuStore.h"

#include "common/TextChecks.h"
#include "platform/base/Clock.h"

#include <QStringList>

namespace personnel {

namespace {

// The order must match KazokuColumn, which indexes it; rows() selects the columns in the same
// order for rowAsRead.
const char* const kColumns[kKazokuColumnCount] = {"社員Code", "氏名", "フリガナ", "続柄", "性別",
                                                  "生年月日", "扶養", "同居",     "障害"};

Refusal refuseRelation(const QString& text)
{
    return {text, QStringLiteral("続柄選択エラー"), ui::Icon::Critical};
}

} // namespace

QString kazokuColumn(int column)
{
    return QString::fromUtf8(kColumns[column]);
}

InputSwitches KazokuStore::switches()
{
    return InputSwitches::read(m_conn, QStringLiteral("氏名,フリガナ,性別,生年月日,同居,障害"));
}

db::Recordset KazokuStore::relations()
{
    return masterList(m_conn, QStringLiteral("続柄マスタ"), QStringLiteral("続柄"));
}

db::Recordset KazokuStore::rows()
{
    return m_conn.query(QStringLiteral("select %1 from 家族テーブル Where 社員Code = ? Order by 続柄")
                            .arg(columnNames(kColumns).join(u',')),
                        {m_code});
}

db::Recordset KazokuStore::gridRows()
{
    // LEFT JOIN keeps a member whose code is empty or absent from its master, with a null name; an
    // inner join would drop the row and shift the grid against rows(). フリガナ comes before 氏名 here,
    // so ordinals 1 and 2 are the reverse of KazokuColumn.
    return m_conn.query(
        QStringLiteral(
            "SELECT 家族テーブル.社員Code,家族テーブル.フリガナ,家族テーブル.氏名,続柄マスタ.続柄,性別マスタ.性別,"
            "家族テーブル.生年月日,扶養マスタ.扶養,同居マスタ.同居,障害マスタ.障害"
            " FROM 家族テーブル"
            " LEFT JOIN 障害マスタ ON 障害マスタ.Code = 家族テーブル.障害"
            " LEFT JOIN 性別マスタ ON 性別マスタ.Code = 家族テーブル.性別"
            " LEFT JOIN 続柄マスタ ON 続柄マスタ.Code = 家族テーブル.続柄"
            " LEFT JOIN 同居マスタ ON 同居マスタ.Code = 家族テーブル.同居"
            " LEFT JOIN 扶養マスタ ON 扶養マスタ.Code = 家族テーブル.扶養"
            " Where 家族テーブル.社員Code = ? Order by 家族テーブル.続柄"),
        {m_code});
}

bool KazokuStore::relationTaken(const QString& relation)
{
    return m_conn
               .scalar(QStringLiteral("select count(*) from 家族テーブル Where 社員Code = ? and 続柄 = ?"),
                       {m_code, relation})
               .toInt() > 0;
}

EmployeeRows KazokuStore::writes()
{
    return {m_conn, QStringLiteral("家族テーブル"), columnNames(kColumns), m_code};
}

MaybeRefusal KazokuStore::insert(const QVariantMap& values)
{
    // A QVariantMap gives keys and values in the same key order, so they stay paired. The map must
    // not hold 社員Code, which EmployeeRows::insert adds itself.
    return writes().insert(values.keys(), values.values());
}

storedrow::Row KazokuStore::rowAsRead(const db::Recordset& rows, int row)
{
    return writes().rowAsRead(rows, row);
}

MaybeRefusal KazokuStore::update(const storedrow::Row& read, const QVariantMap& values)
{
    // Only the columns in the map are set, though the row read carries all nine.
    return writes().update(read, values.keys(), values.values());
}

MaybeRefusal KazokuStore::remove(const storedrow::Row& read)
{
    return writes().remove(read);
}

// A family member's name and reading meet the checks of the employee's own
// name (no quotes, at most the 20 bytes of their columns), so that none is
// stored longer than its column.
MaybeRefusal familyNameRefused(const QString& text, bool switchOn, const FamilyInputState& state, const QString& label)
{
    // Empty text passes only while state.checked is false; text that is not empty is checked in
    // either case.
    if (!switchOn || (text.isEmpty() && !state.checked))
        return std::nullopt;
    return inputTextRefusal(text, 20, false, label);
}

MaybeRefusal relationRefused(KazokuStore& store, const QVariant& relation, const FamilyInputState& state)
{
    if (relation.isNull()) {
        if (!state.checked)
            return std::nullopt;
        return refuseRelation(QStringLiteral("続柄を選択してください。"));
    }
    const QString code = relation.toString();
    // A member edited from code 3 and left at 3 is not searched for, because relationTaken would
    // count that same row.
    const bool search = state.adding || (state.editing && code != state.relationAtEditStart);
    if (!search)
        return std::nullopt;
    return refusalIfFound([&] { return store.relationTaken(code); },
                          refuseRelation(QStringLiteral("続柄が重複しています。")));
}

MaybeRefusal familyBirthRefused(const QString& text, bool switchOn, const FamilyInputState& state)
{
    if (!switchOn)
        return std::nullopt;
    if (text.isEmpty()) {
        if (!state.checked)
            return std::nullopt;
        return inputRefusal(QStringLiteral("生年月日を入力してください。"));
    }
    const QDate date = db::dates::parse(text);
    if (!date.isValid()) {
        return inputRefusal(QStringLiteral("日付の入力が正しくありません。･･･生年月日"));
    }
    // A birth date of today is accepted; tomorrow's is refused.
    if (date > appclock::today()) {
        return inputRefusal(QStringLiteral("現在の日付より古い日付を入力してください。･･･生年月日"));
    }
    return std::nullopt;
}

} // namespace personnel

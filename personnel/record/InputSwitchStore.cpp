#include "personnel/record/InputSwitchStore.h"

#include "common/CompanyRecord.h"
#include "personnel/record/EmployeeRows.h"

namespace personnel {

namespace {

const char* const kColumns[kSwitchCount] = {
    "婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2",    "tel",   "fax",  "出身地",    "住宅区分",
    "採用区分", "自由1",      "自由2",    "自由3", "自由4",    "自由5", "等級", "所属小",    "コース",
    "コメント", "フリガナ",   "氏名",     "性別",  "生年月日", "同居",  "障害", "取得年月日"};

bool valueOn(const QVariant& value)
{
    return value.isNull() || value.toBool();
}

} // namespace

InputSwitches InputSwitches::read(db::CompanyConnection& conn, const QString& columns)
{
    InputSwitches switches;
    switches.m_row = conn.query(QStringLiteral("select %1 from 入力可・不可テーブル").arg(columns));
    if (switches.m_row.recordCount() == 0)
        throw db::DbError(QStringLiteral("入力可・不可テーブルに行がありません。"));
    return switches;
}

bool InputSwitches::on(const QString& column) const
{
    return m_row.recordCount() == 0 || valueOn(m_row.value(0, column));
}

bool InputSwitches::on(int ordinal) const
{
    return m_row.recordCount() == 0 || valueOn(m_row.value(0, ordinal));
}

QString switchColumn(int index)
{
    return QString::fromUtf8(kColumns[index]);
}

QVector<bool> InputSwitchStore::load()
{
    const InputSwitches read = InputSwitches::read(m_conn, columnNames(kColumns).join(u','));
    QVector<bool> switches;
    for (int i = 0; i < kSwitchCount; ++i)
        switches << read.on(i);
    return switches;
}

QStringList InputSwitchStore::freeMasterNames()
{
    const QVariantList names = companyrecord::freeItemNames(m_conn);
    if (names.isEmpty())
        throw db::DbError(QStringLiteral("会社テーブルに行がありません。"));
    QStringList texts;
    for (const QVariant& name : names)
        texts << name.toString();
    return texts;
}

void InputSwitchStore::save(const QVector<bool>& switches)
{
    db::Params params;
    for (int i = 0; i < kSwitchCount; ++i)
        params << switches.value(i);
    const QString sql = QStringLiteral("UPDATE 入力可・不可テーブル SET %1").arg(assignmentList(columnNames(kColumns)));
    db::inTransaction(m_conn, [&] {
        if (m_conn.execute(sql, params) < 1)
            throw db::DbError(QStringLiteral("入力可・不可テーブルに行がありません。"));
    });
}

} // namespace personnel

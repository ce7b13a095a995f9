/*
 * Reads and writes one employee's rows of 資格・免許テーブル and checks the qualification and the
 * acquisition date typed for them. The queries about the employee bind the code the store was
 * constructed with, and the writes pass through an EmployeeRows that writes() builds for each
 * call. The two checks return a refusal or nothing; the qualification check goes back to the store
 * to look for a duplicate, while the date check works on its arguments alone.
 */
#include "personnel/record/SikakuStore.h"

#include "platform/base/Text.h"

#include <QStringList>

namespace personnel {

namespace {

// Indexed by SikakuColumn, so the order must follow that enum. The enum's count sizes the array: a
// column added there without a name here would leave a null pointer.
const char* const kColumns[kSikakuColumnCount] = {"社員Code", "資格・免許", "業務必要性", "取得年月日"};

Refusal refuseQualification(const QString& text)
{
    return {text, QStringLiteral("資格・免許選択エラー"), ui::Icon::Critical};
}

} // namespace

// There is no range check: `column` must be 0 to 3.
QString sikakuColumn(int column)
{
    return QString::fromUtf8(kColumns[column]);
}

QVariant SikakuStore::birthDate()
{
    const db::Recordset row =
        m_conn.query(QStringLiteral("select 社員Code,生年月日 from 履歴書テーブル Where 社員Code = ?"), {m_code});
    return row.recordCount() > 0 ? row.value(0, 1) : QVariant();
}

InputSwitches SikakuStore::acquisitionSwitch()
{
    return InputSwitches::read(m_conn, QStringLiteral("取得年月日"));
}

db::Recordset SikakuStore::qualifications()
{
    return masterList(m_conn, QStringLiteral("資格・免許マスタ"), QStringLiteral("資格・免許"));
}

db::Recordset SikakuStore::rows()
{
    return m_conn.query(QStringLiteral("select 社員Code,資格・免許,業務必要性,取得年月日 from 資格・免許テーブル"
                                       " Where 社員Code = ? Order by 資格・免許"),
                        {m_code});
}

db::Recordset SikakuStore::gridRows()
{
    // The left joins keep a row whose code has no entry in a master; an inner join would drop it
    // and shift the grid against rows(). The order is by the stored code, as in rows(), and the
    // two must change together.
    return m_conn.query(QStringLiteral("SELECT 資格・免許テーブル.社員Code,資格・免許マスタ.資格・免許,"
                                       "業務必要性マスタ.業務必要性, 資格・免許テーブル.取得年月日"
                                       " FROM 資格・免許テーブル"
                                       " LEFT JOIN 業務必要性マスタ"
                                       " ON 業務必要性マスタ.Code = 資格・免許テーブル.業務必要性"
                                       " LEFT JOIN 資格・免許マスタ"
                                       " ON 資格・免許マスタ.Code = 資格・免許テーブル.資格・免許"
                                       " Where 資格・免許テーブル.社員Code = ? Order by 資格・免許テーブル.資格・免許"),
                        {m_code});
}

bool SikakuStore::qualificationHeld(const QString& qualification)
{
    return m_conn
               .scalar(QStringLiteral("select count(*) from 資格・免許テーブル Where 社員Code = ? and 資格・免許 = ?"),
                       {m_code, qualification})
               .toInt() > 0;
}

EmployeeRows SikakuStore::writes()
{
    return {m_conn, QStringLiteral("資格・免許テーブル"), columnNames(kColumns), m_code};
}

MaybeRefusal SikakuStore::insert(const QVariantMap& values)
{
    // A QVariantMap gives keys() and values() in the same ascending key order, so each name meets
    // its own value.
    return writes().insert(values.keys(), values.values());
}

// Expects a recordset of rows(): gridRows() carries the masters' names where the table stores
// codes.
storedrow::Row SikakuStore::rowAsRead(const db::Recordset& rows, int row)
{
    return writes().rowAsRead(rows, row);
}

MaybeRefusal SikakuStore::update(const storedrow::Row& read, const QVariantMap& values)
{
    return writes().update(read, values.keys(), values.values());
}

MaybeRefusal SikakuStore::remove(const storedrow::Row& read)
{
    return writes().remove(read);
}

MaybeRefusal qualificationRefused(SikakuStore& store, const QVariant& qualification,
                                  const QualificationInputState& state)
{
    if (qualification.isNull()) {
        if (!state.checked)
            return std::nullopt;
        return refuseQualification(QStringLiteral("資格・免許を選択してください。"));
    }
    const QString code = qualification.toString();
    // An edited row that keeps its code is not searched, since the count would find the row
    // itself: with "3" at the start of the edit, "3" passes unsearched and "5" is looked up.
    const bool search = state.adding || (state.editing && code != state.qualificationAtEditStart);
    if (!search)
        return std::nullopt;
    return refusalIfFound([&] { return store.qualificationHeld(code); },
                          refuseQualification(QStringLiteral("資格・免許が重複しています。")));
}

MaybeRefusal acquisitionDateRefused(const QString& text, bool switchOn, const QDate& birth,
                                    const QualificationInputState& state)
{
    // While the item is switched off the text is not looked at, so even an unreadable date passes.
    if (!switchOn)
        return std::nullopt;
    if (text.isEmpty()) {
        if (!state.checked)
            return std::nullopt;
        return inputRefusal(QStringLiteral("取得年月日を入力してください。"));
    }
    const QDate date = db::dates::parse(text);
    if (!date.isValid()) {
        return inputRefusal(QStringLiteral("日付の入力が正しくありません。･･･取得年月日"));
    }
    // The birth date itself is accepted: for a birth on 1990/4/1, 1990/3/31 is refused and
    // 1990/4/1 passes.
    if (birth.isValid() && date < birth) {
        return inputRefusal(QStringLiteral("生年月日") + text::longDate(birth) +
                            QStringLiteral("より古い日付はありえません。･･･取得年月日"));
    }
    return std::nullopt;
}

} // namespace personnel

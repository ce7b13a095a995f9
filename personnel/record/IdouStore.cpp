/*
 * Reads and writes one employee's rows of 異動テーブル and decides whether a transfer date and a grade
 * can be accepted. The IdouColumn numbers tie it together: they index the column names, the form's
 * values and, shifted by two, the list fields with their masters. Writes go through EmployeeRows,
 * with a check of 社員区分 inside the same transaction. The date and grade checks are free functions
 * that the writes do not call, so they must be run beforehand.
 */
#include "personnel/record/IdouStore.h"

#include "platform/db/StoredTypes.h"

#include <QStringList>

#include <algorithm>

namespace personnel {

namespace {

// The order must match IdouColumn: names are looked up by its values, and rows() selects the
// columns in this order, which rowAsRead relies on.
const char* const kColumns[kIdouColumnCount] = {"社員Code", "異動日", "異動事由", "社員区分", "所属大",
                                                "所属小",   "役職",   "職種",     "コース",   "等級",
                                                "号俸",     "評語",   "コメント"};

// The columns the form writes: all but the employee code, 号俸 and 評語.
const int kWritten[] = {kIdouDate,     kIdouReason,  kIdouCategory, kIdouDepartment, kIdouSection,
                        kIdouPosition, kIdouJobType, kIdouCourse,   kIdouGrade,      kIdouComment};

QStringList writtenColumns()
{
    QStringList names;
    for (int column : kWritten)
        names << idouColumn(column);
    return names;
}

// Walks kWritten just as writtenColumns does, so that the nth value belongs to the nth name. A
// list that is too short gives an invalid QVariant for the missing column instead of failing.
db::Params writtenValues(const QVariantList& values)
{
    db::Params params;
    for (int column : kWritten)
        params << values.value(column);
    return params;
}

QString selectRows()
{
    return QStringLiteral("select %1 from 異動テーブル Where 社員Code = ? Order by 異動日 desc")
        .arg(columnNames(kColumns).join(u','));
}

// Digits alone: a whole number, however many digits it has, which an int
// may not hold.
bool isDigits(const QString& text)
{
    // The test for empty text is needed because all_of is true when there are no characters. A
    // sign or a full-width digit does not count as a digit here.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QString idouColumn(int column)
{
    return QString::fromUtf8(kColumns[column]);
}

// List 0 is column 2, so list 0 gives 異動事由, list 2 gives 所属大 and list 6 gives コース.
QString idouListName(int list)
{
    return idouColumn(kIdouReason + list);
}

// A master bears the name of its column with マスタ added: list 3 gives 所属小マスタ.
QString idouListMaster(int list)
{
    return idouListName(list) + QStringLiteral("マスタ");
}

InputSwitches IdouStore::switches()
{
    return InputSwitches::read(m_conn, QStringLiteral("所属小,コース,コメント,等級"));
}

db::Recordset IdouStore::wholeList(int list)
{
    return masterList(m_conn, idouListMaster(list), idouListName(list));
}

db::Recordset IdouStore::listOn(int list, const QDate& date)
{
    // An entry with no 設定年月日 is left out too, since in SQL a comparison with null is not true.
    return m_conn.query(
        QStringLiteral("select Code,%1 from %2 where 設定年月日 <= ? Order by %3")
            .arg(idouListName(list), idouListMaster(list), db::numericCodeOrder(QStringLiteral("Code"))),
        {date});
}

db::Recordset IdouStore::sectionsOf(const QString& department)
{
    return m_conn.query(
        QStringLiteral("select 所属大,Code,所属小,設定年月日 from 所属小マスタ Where 所属大 = ? Order by ") +
            db::numericCodeOrder(QStringLiteral("Code")),
        {department});
}

db::Recordset IdouStore::sectionsOn(const QString& department, const QDate& date)
{
    return m_conn.query(QStringLiteral("select 所属大,Code,所属小,設定年月日 from 所属小マスタ"
                                       " Where (所属大 = ?) AND (設定年月日 <= ?) Order by ") +
                            db::numericCodeOrder(QStringLiteral("Code")),
                        {department, date});
}

bool IdouStore::courseMasterEmpty()
{
    return m_conn.scalar(QStringLiteral("select count(*) from コースマスタ")).toInt() == 0;
}

db::Recordset IdouStore::rows()
{
    return m_conn.query(selectRows(), {m_code});
}

// Counts every row of the employee, including one that is being edited; transferDateRefused
// therefore does not ask while the date is unchanged.
bool IdouStore::dateTaken(const QDate& date)
{
    return m_conn
               .scalar(QStringLiteral("select count(*) from 異動テーブル Where 社員Code = ? and 異動日 = ?"),
                       {m_code, date})
               .toInt() > 0;
}

EmployeeRows IdouStore::writes()
{
    // All 13 columns are passed, so a row as read also holds 号俸 and 評語, which the form does not
    // write.
    return {m_conn, QStringLiteral("異動テーブル"), columnNames(kColumns), m_code};
}

// 社員区分 is the one master of a transfer a clerk can change: a code chosen
// anew that another clerk changed or deleted there meanwhile would be stored
// naming nothing. A code the row held as read stays as it was.
MaybeRefusal IdouStore::goneCategory(const QVariantList& values, const storedrow::Row* read)
{
    const QString column = idouColumn(kIdouCategory);
    const QString code = values.value(kIdouCategory).toString();
    if (!storedrow::choiceGone(m_conn, QStringLiteral("社員区分マスタ"), column, code, read))
        return std::nullopt;
    return storedrow::goneChoiceRefusal(column, code);
}

MaybeRefusal IdouStore::insert(const QVariantList& values)
{
    // An addition has no earlier row whose code could be kept, hence nullptr.
    return writes().insert(writtenColumns(), writtenValues(values), [&] { return goneCategory(values, nullptr); });
}

storedrow::Row IdouStore::rowAsRead(const db::Recordset& rows, int row)
{
    return writes().rowAsRead(rows, row);
}

MaybeRefusal IdouStore::update(const storedrow::Row& read, const QVariantList& values)
{
    // Capturing by reference is enough, because EmployeeRows runs the check before its update
    // returns.
    return writes().update(read, writtenColumns(), writtenValues(values), [&] { return goneCategory(values, &read); });
}

MaybeRefusal IdouStore::remove(const storedrow::Row& read)
{
    return writes().remove(read);
}

MaybeRefusal transferDateRefused(IdouStore& store, const QString& text, const QDate& hired,
                                 const TransferInputState& state)
{
    // The tests go from cheap to costly: the database is asked last, and only for a valid date not
    // before the hire date.
    if (!state.checked)
        return std::nullopt;
    if (text.isEmpty()) {
        return inputRefusal(QStringLiteral("未入力は許されません。･･･異動日"));
    }
    const QDate date = db::dates::parse(text);
    if (!date.isValid()) {
        return inputRefusal(QStringLiteral("日付の入力が正しくありません。･･･異動日"));
    }
    // A transfer on the hire date itself passes; one dated a day earlier is refused.
    if (hired.isValid() && date < hired) {
        return inputRefusal(QStringLiteral("入社日より古い日付はありえません。･･･異動日"));
    }
    // An addition is searched for whatever its date. An edit is searched for only when its date
    // has moved, as the row would otherwise be found as its own duplicate.
    const bool search = state.adding || (state.editing && date != state.dateAtEditStart);
    if (!search)
        return std::nullopt;
    return refusalIfFound([&] { return store.dateTaken(date); },
                          inputRefusal(QStringLiteral("異動日が重複しています。")));
}

// Rewrites the caller's text only when the grade is accepted: " 007 " becomes "7", while a refused
// text stays as typed.
MaybeRefusal gradeRefused(QString& text)
{
    if (text.isEmpty()) {
        return inputRefusal(QStringLiteral("未入力は許されません。･･･等級"));
    }
    bool number = false;
    const QString trimmed = text.trimmed();
    const int grade = trimmed.toInt(&number);
    // toInt fails both on text that is no number and on one too large for an int. "abc" is refused
    // here, while "99999999999" goes on to the range message, as does "-5", which toInt can read.
    if (!number && !isDigits(trimmed)) {
        return inputRefusal(QStringLiteral("数字以外は許されません。 "));
    }
    // A number of more digits than an int holds is out of range too.
    if (!number || grade < 1 || grade > 20) {
        return inputRefusal(QStringLiteral("1～20を入力してください。･･･等級"));
    }
    text = QString::number(grade);
    return std::nullopt;
}

} // namespace personnel

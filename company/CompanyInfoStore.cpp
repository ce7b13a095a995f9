/*
 * Reads, checks and writes the single row of 会社テーブル. One array of field definitions drives the
 * column list, the parameters and the checks, so position i means the same field in every text
 * list here. The row that read returns goes back into save, which compares it with what is stored
 * before writing. save checks no text itself: recordRefusal comes before it, and may change the
 * texts that are then written.
 */
#include "company/CompanyInfoStore.h"

#include "common/TextChecks.h"

namespace company {

namespace {

struct CompanyField {
    const char* column;
    const char* label; // "･･･" and the field's name, for the check messages
    int limit;         // Shift-JIS bytes
    bool mayBeEmpty;
};

// The order is a contract: index i is column i of the select, text i of a record and field number
// i of the checks. 自由マスタ1 has to stay at kFirstFreeMasterField, with the other four right behind
// it.
const CompanyField kFields[kCompanyFieldCount] = {
    {"会社名", "･･･会社名", 30, false},
    {"郵便番号", "･･･郵便番号", 8, true},
    {"所在地１", "･･･所在地１", 40, true},
    {"所在地２", "･･･所在地２", 40, true},
    {"tel", "･･･tel", 13, true},
    {"fax", "･･･fax", 13, true},
    {"代表者名", "･･･代表者名", 30, true},
    {"自由マスタ1", "･･･自由ﾏｽﾀ1", 12, false},
    {"自由マスタ2", "･･･自由ﾏｽﾀ2", 12, true},
    {"自由マスタ3", "･･･自由ﾏｽﾀ3", 12, true},
    {"自由マスタ4", "･･･自由ﾏｽﾀ4", 12, true},
    {"自由マスタ5", "･･･自由ﾏｽﾀ5", 12, true},
};

const QString kTable = QStringLiteral("会社テーブル");

QStringList columnNames()
{
    QStringList names;
    for (const CompanyField& field : kFields)
        names << QString::fromUtf8(field.column);
    return names;
}

} // namespace

std::optional<storedrow::Row> CompanyInfoStore::read()
{
    const QStringList columns = columnNames();
    const db::Recordset rs = m_conn.query(QStringLiteral("select %1 from %2").arg(columns.join(u','), kTable));
    // No row is a normal state, not an error: passed on to save, the empty result selects the
    // insert of a first row.
    if (rs.recordCount() == 0)
        return std::nullopt;
    return storedrow::fromRecordset(kTable, columns, rs, 0);
}

QStringList CompanyInfoStore::texts(const std::optional<storedrow::Row>& record)
{
    QStringList values;
    for (int i = 0; i < kCompanyFieldCount; ++i)
        values << (record ? record->values.value(i).toString() : QString());
    return values;
}

MaybeRefusal CompanyInfoStore::save(const std::optional<storedrow::Row>& read, const QStringList& values)
{
    const QStringList columns = columnNames();
    db::Params params;
    for (int i = 0; i < kCompanyFieldCount; ++i)
        params << values.value(i);
    MaybeRefusal refusal;
    db::inTransaction(m_conn, [&] {
        // The insert tests for an existing row in the same statement, so it reports 1 row when it
        // wrote and 0 when another user's first row is already there. Both branches thus end in
        // one flag.
        const bool written =
            read ? storedrow::updateIfUnchanged(m_conn, *read, columns, params)
                 : m_conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT * FROM %1)")
                                      .arg(kTable, columns.join(u','),
                                           QStringList(kCompanyFieldCount, QStringLiteral("?")).join(u',')),
                                  params) == 1;
        if (!written)
            refusal = storedrow::changedRefusal(storedrow::AfterRefusal::Reopen);
    });
    return refusal;
}

bool CompanyInfoStore::freeMasterInUse(int n)
{
    // The number becomes part of the table name, so it must be 1 to 5.
    return m_conn.query(QStringLiteral("select Code from 自由マスタ%1").arg(n)).recordCount() > 0;
}

MaybeRefusal CompanyInfoStore::fieldRefusal(int field, const QString& text)
{
    if (field < 0 || field >= kCompanyFieldCount)
        return std::nullopt;
    const CompanyField& f = kFields[field];
    return inputTextRefusal(text, f.limit, f.mayBeEmpty, QString::fromUtf8(f.label));
}

MaybeRefusal CompanyInfoStore::leaveRefusal(int field, QString& text, const QString& stored)
{
    if (field < kFirstFreeMasterField || field >= kCompanyFieldCount)
        return fieldRefusal(field, text);
    // "未設定" typed over a name switches the master off as emptying it does;
    // a name stored as "未設定" is left as it is.
    const bool switchedOff = text.isEmpty() || (text == kUnsetFreeMaster && stored != kUnsetFreeMaster);
    // Switching off is decided before the ordinary check, because 自由マスタ1 may not be empty and
    // fieldRefusal would refuse the emptied text instead of letting it become "未設定".
    if (!switchedOff)
        return fieldRefusal(field, text);
    // Field 9, for example, gives 9 - 7 + 1 = 3, so 自由マスタ3 is searched for codes.
    if (freeMasterInUse(field - kFirstFreeMasterField + 1))
        return inputRefusal(QStringLiteral("使用中のデータがあるため未設定は許されません。"));
    text = kUnsetFreeMaster;
    return std::nullopt;
}

std::optional<FieldRefusal> CompanyInfoStore::recordRefusal(QStringList& values, const QStringList& stored)
{
    // A shorter list is padded with empty texts, so values[i] exists for each field and a missing
    // text is checked as an empty one.
    values.resize(kCompanyFieldCount);
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        // values[i] is passed by reference, so free masters ahead of the refused field may already
        // read "未設定" when this returns.
        if (MaybeRefusal refusal = leaveRefusal(i, values[i], stored.value(i)))
            return FieldRefusal{i, *refusal};
    }
    return std::nullopt;
}

} // namespace company

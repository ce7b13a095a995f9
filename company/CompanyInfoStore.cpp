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

} // namespace

QStringList CompanyInfoStore::load()
{
    const db::Recordset rs =
        m_conn.query(QStringLiteral("select 会社名,郵便番号,所在地１,所在地２,tel,fax,代表者名,"
                                    "自由マスタ1,自由マスタ2,自由マスタ3,自由マスタ4,自由マスタ5 from 会社テーブル"));
    QStringList values;
    for (int i = 0; i < kCompanyFieldCount; ++i)
        values << (rs.recordCount() > 0 ? rs.value(0, i).toString() : QString());
    return values;
}

void CompanyInfoStore::save(const QStringList& values)
{
    QVariantMap row;
    for (int i = 0; i < kCompanyFieldCount; ++i)
        row.insert(QString::fromUtf8(kFields[i].column), values.value(i));
    db::Recordset rs = m_conn.openTable(kTable);
    if (rs.recordCount() == 0) {
        rs.addNew(row);
        return;
    }
    rs.moveFirst();
    rs.update(row);
}

bool CompanyInfoStore::freeMasterInUse(int n)
{
    return m_conn.query(QStringLiteral("select Code from 自由マスタ%1").arg(n)).recordCount() > 0;
}

MaybeRefusal CompanyInfoStore::fieldRefusal(int field, const QString& text)
{
    if (field < 0 || field >= kCompanyFieldCount)
        return std::nullopt;
    const CompanyField& f = kFields[field];
    return inputTextRefusal(text, f.limit, f.mayBeEmpty, QString::fromUtf8(f.label));
}

MaybeRefusal CompanyInfoStore::leaveRefusal(int field, QString& text)
{
    if (field < kFirstFreeMasterField || field >= kCompanyFieldCount || !text.isEmpty())
        return fieldRefusal(field, text);
    if (freeMasterInUse(field - kFirstFreeMasterField + 1))
        return inputRefusal(QStringLiteral("使用中のデータがあるため未設定は許されません。"));
    text = kUnsetFreeMaster;
    return std::nullopt;
}

std::optional<FieldRefusal> CompanyInfoStore::recordRefusal(QStringList& values)
{
    values.resize(kCompanyFieldCount);
    for (int i = 0; i < kCompanyFieldCount; ++i) {
        if (MaybeRefusal refusal = leaveRefusal(i, values[i]))
            return FieldRefusal{i, *refusal};
    }
    return std::nullopt;
}

} // namespace company

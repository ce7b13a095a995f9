// The sample company's personnel data passes the checks of the forms that
// edit it: every employee's record, transfers, family members and
// qualifications open for editing and save again unchanged without a refusal.
#include "personnel/record/frmJinjiIdou2.h"
#include "personnel/record/frmJinjiKazoku.h"
#include "personnel/record/frmJinjiSikaku.h"
#include "personnel/record/frmRireki.h"
#include "tests/personnel/record/RecordFixture.h"

#include <QLineEdit>

namespace {

using namespace personnel;

class SampleRecordsTest : public recordtest::RecordFixture {
protected:
    // Opens each row of the form for editing and saves it unchanged; the
    // messages shown on the way are the refusals, each led by where it came.
    QStringList resaveEveryRow(RecordFrame& form, const QString& what)
    {
        QStringList refusals;
        form.moveFirst();
        for (int row = 0; row < form.rowCount(); ++row) {
            messages.clear();
            form.editRecord();
            form.updateRecord();
            for (const QString& text : messages.texts())
                refusals << QStringLiteral("%1 行 %2: %3").arg(what).arg(row + 1).arg(text);
            if (!form.browsing())
                form.cancelRecord();
            form.moveNext();
        }
        return refusals;
    }
};

TEST_F(SampleRecordsTest, EveryRecordOfTheSampleSavesUnchanged)
{
    QStringList refusals;
    const db::Recordset employees =
        conn().query(QStringLiteral("select 社員Code from 履歴書テーブル order by 社員Code"));
    ASSERT_GT(employees.recordCount(), 0);
    for (int i = 0; i < employees.recordCount(); ++i) {
        const QString code = employees.value(i, 0).toString();
        resetContext();
        context::PersonnelContext& employee = context::current().personnel;
        employee.employeeCode = code;
        frmRireki record;
        ASSERT_EQ(record.rowCount(), 1) << code.toStdString();
        refusals << resaveEveryRow(record, code + QStringLiteral(" 履歴書"));
        // What the record form hands over to its sub-forms.
        employee.employeeName = record.textField(1)->text();
        employee.hireDate = db::dates::parse(record.textField(4)->text());
        frmJinjiIdou2 transfers;
        refusals << resaveEveryRow(transfers, code + QStringLiteral(" 異動"));
        frmJinjiKazoku family;
        refusals << resaveEveryRow(family, code + QStringLiteral(" 家族"));
        frmJinjiSikaku qualifications;
        refusals << resaveEveryRow(qualifications, code + QStringLiteral(" 資格・免許"));
    }
    EXPECT_EQ(refusals, QStringList()) << refusals.join(u'\n').toStdString();
}

} // namespace

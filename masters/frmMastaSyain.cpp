/*
 * Sets up the shared master form for the employee category, whose texts are fixed, so the function
 * given to load reads no company record.
 */
#include "masters/frmMastaSyain.h"

namespace {

constexpr int kHelpContext = 3019;

} // namespace

frmMastaSyain::frmMastaSyain(QWidget* parent) : MasterForm(parent, masters::employeeCategoryMaster(), kHelpContext)
{
    // The three headings match the three columns that rows() selects for a dated master.
    load([] {
        const QString name = QStringLiteral("社員区分");
        return masters::MasterFormTexts{QStringLiteral("社員区分マスタ"),
                                        name + QLatin1Char(':'),
                                        name,
                                        {QStringLiteral("Code"), name, QStringLiteral("設定年月日")}};
    });
}

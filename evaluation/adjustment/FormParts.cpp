/*
 * Builds, fills and reads drop-down lists whose items show one column of a recordset and carry
 * another as their data. Index -1 stands for no choice and reads back as an empty string.
 */
#include "evaluation/adjustment/FormParts.h"

#include "common/Context.h"
#include "formkit/ShowRefusal.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QComboBox>
#include <QLabel>

namespace adjustment {

QComboBox* choiceList(QWidget* parent, QLabel* label, double left, double top, double width, double height)
{
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    ui::setGeometryTwips(list, left, top, width, height);
    ui::labelFor(label, list);
    return list;
}

void fillChoices(QComboBox* list, const db::Recordset& rows)
{
    list->clear();
    for (int row = 0; row < rows.recordCount(); ++row)
        list->addItem(rows.value(row, 1).toString(), rows.value(row, 0).toString());
    // QComboBox makes the first item current when it is added to an empty list, so without this
    // reset the first row would count as chosen.
    list->setCurrentIndex(-1);
}

QString chosenCode(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

QString chosenText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

bool takeAdjustmentCategory(QComboBox* list)
{
    context::EvaluationContext& evaluation = context::current().evaluation;
    // Both values are written before the check, so with no row chosen an earlier choice does not
    // survive in the context.
    evaluation.adjustmentCategoryName = chosenText(list);
    evaluation.adjustmentCategoryCode = chosenCode(list);
    if (!evaluation.adjustmentCategoryCode.isEmpty())
        return true;
    showRefusal(Refusal{QStringLiteral("調整区分を指定してください。"), QStringLiteral("調整区分指定の確認"),
                        ui::Icon::Critical});
    list->setFocus();
    return false;
}

} // namespace adjustment

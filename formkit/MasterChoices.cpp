/*
 * Refills a choice from its master when the user enters it, and reports a failed read or an empty
 * list.
 */
#include "formkit/MasterChoices.h"

#include "common/Messages.h"
#include "formkit/Guarded.h"
#include "platform/ui/Focus.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>

bool enterMasterChoice(QWidget* form, int index, const MasterChoices& choices)
{
    db::Recordset rows;
    // After a failure guarded has already shown the error, so the empty-list message is skipped.
    if (!guarded(form, [&] {
            rows = choices.rowsInForce(index);
            choices.show(index, rows);
        }))
        return true;
    if (rows.recordCount() > 0)
        return false;
    ui::message(QStringLiteral("条件に合致するデータはありません。"), messages::kInputErrorTitle, ui::Icon::Critical);
    return true;
}

void listMastersOnEntry(QWidget* form, const QList<QComboBox*>& combos, const MasterChoices& choices)
{
    // The handler outlives this call, so it copies i and choices; the position in combos is the
    // master index.
    for (int i = 0; i < combos.size(); ++i)
        ui::onUserEntry(combos[i], [form, i, choices] { return enterMasterChoice(form, i, choices); });
}

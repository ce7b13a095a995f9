#pragma once
// What the forms of the adjustment stage share: a choice list filled from a
// recordset (a fixed choice, never typed text), the showing of a store's
// refusal, and a handler run that shows a database failure instead of ending.

#include "common/Refusal.h"
#include "platform/db/Db.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QWidget;

namespace adjustment {

// A drop-down list at its place (twips) named by its label.
QComboBox* choiceList(QWidget* parent, QLabel* label, double left, double top, double width, double height);
// Fills the list with the rows: shown column 1, value column 0. No row chosen.
void fillChoices(QComboBox* list, const db::Recordset& rows);
// The chosen row's value ("" when none) and shown text.
QString chosenCode(const QComboBox* list);
QString chosenText(const QComboBox* list);

void showRefusal(const Refusal& refusal);
// True when a refusal was shown.
bool refused(const std::optional<Refusal>& refusal);

// Runs the handler's work under the hourglass; a database or report failure
// shows its description (OK button, no title). True when it ran through.
bool runHandler(const std::function<void()>& work);
// The same for work that writes in one transaction: a failure (rolled back)
// shows "処理中にエラーが発生しました。処理を取り消します。".
bool runTransaction(const std::function<void()>& work);

} // namespace adjustment

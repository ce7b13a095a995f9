#pragma once
// The choice lists of the adjustment stage's forms: filled from a recordset,
// a fixed choice of its rows, never typed text.

#include "platform/db/Db.h"

#include <QString>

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
// Takes the chosen 調整区分 into the evaluation context. With none chosen it
// refuses, puts the focus on the list and returns false.
bool takeAdjustmentCategory(QComboBox* list);

} // namespace adjustment

#pragma once
// Entering a master choice of a search form (社員区分, 所属大, 所属小, 役職,
// 職種, コース) lists the master's codes in force afresh, so that the user
// chooses among the entries valid at the search's date (the sections of the
// chosen department); a master with none in force says "条件に合致するデータは
// ありません。". Only the user's entry counts (platform/ui/Focus.h): the focus
// coming back as that message closes lists nothing and says nothing again.

#include "platform/db/Db.h"

#include <QList>

#include <functional>

class QComboBox;
class QWidget;

struct MasterChoices {
    // The rows of master `index` in force now (code first), read under the
    // form's guarded handler.
    std::function<db::Recordset(int index)> rowsInForce;
    // Shows them in the choice, keeping the chosen code where it is listed.
    std::function<void(int index, const db::Recordset& rows)> show;
};

// Lists choice `index` afresh as its entry does; true when it said that
// nothing is listed (or a database error), turning the user away.
bool enterMasterChoice(QWidget* form, int index, const MasterChoices& choices);

// Runs enterMasterChoice each time the user enters one of `combos` (the
// choices in master order).
void listMastersOnEntry(QWidget* form, const QList<QComboBox*>& combos, const MasterChoices& choices);

#pragma once
// What the check list form offers and checks, without widgets: the rows of
// its choice boxes for the selected list, and the refusals of a run's
// checks in their order.

#include "common/Refusal.h"
#include "evaluation/checklists/CheckLists.h"
#include "platform/db/Db.h"

#include <optional>

namespace checklists {

class CheckListFormStore {
public:
    // `list` is the selected list; none behaves as list 01 but runs nothing.
    CheckListFormStore(db::CompanyConnection& conn, std::optional<CheckList> list);

    bool scaleList() const { return m_list == CheckList::List06; }
    // Lists 02 to 04 offer a sheet, list 06 a total scale.
    bool offersSecondChoice() const;
    bool offersDisplayOption() const { return m_list == CheckList::List04; }

    // Employee categories (list 06: element scales), shown by their name.
    db::Recordset firstChoices() const;
    QString firstShownColumn() const;
    // Sheets shown on the form (list 06: total scales).
    db::Recordset secondChoices() const;
    QString secondShownColumn() const;
    // The evaluation types offered in design mode.
    db::Recordset evaluationTypes() const;

    // The shown texts of the choices and the evaluation type key of a run.
    struct Shown {
        QString first;
        QString second;
        QString typeKey;
    };
    enum class Focus { Unchanged, First, Second };
    struct Refused {
        Refusal refusal;
        Focus focus;
    };
    // The first check the run fails, in the form's order; none when it may run.
    std::optional<Refused> check(const Shown& shown) const;

    // The refusal of an empty first choice (also when the focus leaves it).
    Refusal firstChoiceMissing() const;

private:
    db::CompanyConnection& m_conn;
    std::optional<CheckList> m_list;
};

} // namespace checklists

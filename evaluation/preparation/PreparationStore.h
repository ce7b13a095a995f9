#pragma once
// The evaluation preparation of a reference date for an evaluation type: the
// test whether the date is prepared, the creation of its preparation data by
// carrying the set-up forward, and the change (deletion of the date's data,
// then creation), each in one transaction. Another copy of the program may
// delete the reference date meanwhile: a run for a date no longer registered
// changes nothing.

#include "common/Context.h"
#include "common/Refusal.h"
#include "evaluation/preparation/CarryForward.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace preparation {

enum class Outcome {
    Prepared,
    NoSourceDate, // combining without an earlier input/adjustment date: nothing changed
    DateDeleted,  // the date no longer stands in its road's registry: nothing changed
};

class PreparationStore {
public:
    PreparationStore(db::CompanyConnection& conn, const QDate& date, const QString& key);

    // The date counts as prepared for the type when an employee has a sheet
    // assignment of the type at the date.
    bool isPrepared();

    // "データ作成": carries the set-up forward as the road does it. On the
    // input/adjustment road each step copies from its own latest earlier
    // date; on the result-use road (combining) every step copies from the
    // last input/adjustment date before the date; on any other road nothing
    // is prepared. Throws db::DbError after rolling every change back.
    // Each step is told to `progress` as it begins.
    Outcome create(context::Road road, const StepProgress& progress = {});
    // "データ 変更": deletes the date's preparation data, then creates it.
    Outcome change(context::Road road, const StepProgress& progress = {});

    // What the form tells the user of an outcome: none when the date was prepared.
    MaybeRefusal refusal(Outcome outcome) const;

private:
    Outcome run(context::Road road, bool deleteFirst, const StepProgress& progress);

    db::CompanyConnection& m_conn;
    QDate m_date;
    QString m_key;
};

} // namespace preparation

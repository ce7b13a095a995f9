#pragma once
// The evaluation preparation of a reference date for an evaluation type: the
// test whether the date is prepared, the creation of its preparation data by
// carrying the set-up forward, and the change (deletion of the date's data,
// then creation), each in one transaction.

#include "platform/db/Db.h"

#include <QDate>
#include <QString>

namespace preparation {

// The type key under which the combining mode's source date was prepared;
// set by each combining run that finds its source date.
inline QString PreviousEvaluationTypeKey;

enum class Mode {
    InputAdjust, // each step copies from its own latest earlier date
    Combining,   // every step copies from the last input/adjustment date before d
    Nothing,     // neither road: nothing is prepared
};

// The mode of the current context (InputAdjustMode first, then ResultUseMode).
Mode modeOfContext();

enum class Outcome {
    Prepared,
    NoSourceDate, // combining mode without an earlier input/adjustment date: nothing changed
};

class PreparationStore {
public:
    PreparationStore(db::CompanyConnection& conn, const QDate& date, const QString& key);

    // The date counts as prepared for the type when an employee has a sheet
    // assignment of the type at the date.
    bool isPrepared();

    // "データ作成": carries the set-up forward. Throws db::DbError after
    // rolling every change back.
    Outcome create(Mode mode);
    // "データ 変更": deletes the date's preparation data, then creates it.
    Outcome change(Mode mode);

private:
    Outcome run(Mode mode, bool deleteFirst);
    void deleteDateData();

    db::CompanyConnection& m_conn;
    QDate m_date;
    QString m_key;
};

} // namespace preparation

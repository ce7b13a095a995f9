#pragma once
// The reference-date registries and what the reference-date form does with
// them: the list of registered dates of the current type and road, the
// checks of a new date, taking a new or a registered date (which rebuilds the
// reference-date snapshot), and the deletion of a date's evaluation data.
//
// Registries: Hデータ取込年月日集計 (the input/adjustment road, 区分 "1", and
// the combining of results, 区分 "2") and Hデータ取込年月日設計 (the design).
// A date stands at most once in the two together.

#include "common/Context.h"
#include "common/Refusal.h"
#include "evaluation/workflow/DateDeletion.h"
#include "platform/db/Db.h"

#include <QDate>
#include <QString>

#include <optional>

namespace workflow {

// The three date boxes of the form.
enum class DateField { ReferenceDate, AgeDate, ServiceDate };

// The label of a box, as its messages name it ("基準日", ...).
QString fieldLabel(DateField field);

// The dates of a taken reference date: the snapshot was built for them.
struct TakenDate {
    QDate referenceDate;
    QDate ageDate;
    QDate serviceDate;
};

class ReferenceDateStore {
public:
    // `typeCode` and `typeName` are those of the current evaluation type.
    ReferenceDateStore(db::CompanyConnection& conn, context::Road road, QString typeCode, QString typeName);

    // The dates registered for the current type and road, oldest first
    // (columns 基準日, 年齢算出年月日, 勤続年数算出年月日[, 評価の内容, 区分]).
    db::Recordset registeredDates();

    // The check of a box as it is left: an input refusal (critical icon,
    // title "入力エラー"), or none when the text is accepted. A new reference
    // date must not stand in either registry.
    MaybeRefusal refusal(DateField field, const QString& text, bool newDateEntry);

    // Registers a new date and builds its snapshot, in one transaction. The
    // texts have passed refusal(). Returns nothing, and registers nothing,
    // when no employee has a posting at the date (the snapshot stays empty).
    // Throws db::DbError with the reference date's refusal, and changes
    // nothing, when another user registered the date since it was checked.
    std::optional<TakenDate> takeNewDate(const QString& referenceDate, const QString& ageDate,
                                         const QString& serviceDate);

    // Builds the snapshot of a registered date, with the calculation dates of
    // its registry row.
    TakenDate takeRegisteredDate(const QDate& date);

    // True when a combining designation takes its data from the date (only
    // the input/adjustment road asks).
    bool usedByCombining(const QDate& date);

    // Deletes every evaluation row of the date and, when it is the only
    // registry row of that date, its registry row, in one transaction,
    // telling `progress` of each table as it begins (many seconds' work on a
    // large company). Returns whether the registry row went.
    bool deleteDate(const QDate& date, const DeletionProgress& progress = {});

private:
    QString registry() const;

    db::CompanyConnection& m_conn;
    context::Road m_road;
    QString m_typeCode;
    QString m_typeName;
};

// Whether the date stands in the registry of the road's reference dates:
// another copy of the program may have deleted it since it was taken.
bool isRegistered(db::CompanyConnection& conn, context::Road road, const QDate& date);

// The warning shown when a new date finds no employee with a posting.
QString emptySnapshotWarning();

} // namespace workflow

#pragma once
// What one run of a check list works on: the reference date and evaluation
// type of the evaluation in progress and the choices made on the check list
// form. Each list reads the fields it needs.

#include <QDate>
#include <QString>

namespace checklists {

// The two variants of every list: all rows, or only the rows that carry the
// list's mark.
enum class Variant { AllRows, Flagged };

struct ListChoice {
    QDate referenceDate;
    QString typeKey;                // the value stored in every 評価種別 column
    QString categoryCode;           // employee category (lists 01 to 05 and 07)
    QString sheetCode;              // evaluation sheet (lists 02 to 04)
    bool multiRaters = false;       // list 02 lists the multi-rater orders (input and adjustment road)
    bool showScores = false;        // list 04 shows scores in place of rating words
    QString adjustmentCategoryCode; // list 06
    QString ratingWordType;         // list 06: the chosen element scale
    QString totalRatingWordType;    // list 06: the chosen total scale
};

} // namespace checklists

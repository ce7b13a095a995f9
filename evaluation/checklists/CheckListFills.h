#pragma once
// The statements of the check lists' lines. Lists 02 to 04 write their lines
// into their lasting work table, which the run has emptied just before, in the
// order the report prints them (by ID); lines of one evaluatee carry the
// evaluatee's code and name until groupLines() blanks them on all but the
// first. The report of lists 01 and 05 to 07 reads its lines straight from
// their SELECT, in code order (inCodeOrder), with the columns the layout reads.
//
// In the flagged variant each list writes or reads only the lines the variant
// shows.
//
// Lists 02 to 04 take the order switches of the chosen sheet, read by the run
// before anything is emptied.

#include "evaluation/checklists/CheckListChoice.h"
#include "evaluation/checklists/OrderSwitches.h"
#include "platform/db/Db.h"

namespace checklists {

inline const QString kUnregistered = QStringLiteral("【未登録】");
inline const QString kInvalid = QStringLiteral("【無効あり】");

// A list's lines as one SELECT and its parameters.
struct LinesQuery {
    QString sql;
    db::Params params;
};

// The order of the employees of every list, as an ORDER BY clause: by the
// code `code` as a number and, of codes that read as the same number ("7",
// "007"), by the employee's snapshot row `row`, so that an employee's lines
// stand together (lists 02 to 04 add the order of an employee's lines).
QString inCodeOrder(const QString& code, const QString& row);

// List 01: every employee of the category in the snapshot with the name of
// the sheet assigned at the date and type, or 【未登録】.
LinesQuery sheetLines(const ListChoice& choice, Variant variant);

// List 02: one line per evaluatee of the category and sheet and per listed
// evaluation order that has exactly one registration, with its evaluator, or
// 【未登録】 where none is found.
void fillEvaluatorList(db::CompanyConnection& conn, const ListChoice& choice, const OrderSwitches& switches,
                       Variant variant);

// List 03: one line per evaluatee and element group with the group score of
// every listed order; 【未登録】 where a listed order holds the score 0.
void fillGroupScoreList(db::CompanyConnection& conn, const ListChoice& choice, const OrderSwitches& switches,
                        Variant variant);

// List 04: one line per evaluatee and element with the entry of every read
// order ("*" without a rating word); 【無効あり】 where a rating word is none of
// the words of the entry's sheet.
void fillElementRatingList(db::CompanyConnection& conn, const ListChoice& choice, const OrderSwitches& switches,
                           Variant variant);

// List 05: each evaluatee of the category with an assignment at the date and
// type: sheet, adjustment category and group of that date and type, or
// 【未登録】 without a category.
LinesQuery adjustmentLines(const ListChoice& choice, Variant variant);

// List 06: each evaluatee of the adjustment category with the scales of the
// sheet, judged ○ when both are the chosen ones, else ×; 【未登録】 for a sheet
// without a name.
LinesQuery scaleLines(const ListChoice& choice, Variant variant);

// The lines of list 07 as the WITH clause of a statement: its set `lines`
// holds each employee of the category with an assignment at the date and
// type (?1 category, ?2 date, ?3 type) as code, name, snapshot row (row), the first assignment's
// combining method (method) and the method's name (methodName, Null for a
// method not in H評価データ結合方法).
QString combiningLines();

// The evaluatees of lists 02 to 04 (category, sheet, date and type).
int countEvaluatees(db::CompanyConnection& conn, const ListChoice& choice);

// The grouping pass of lists 02 to 04: every line but an evaluatee's first
// (by ID) gets NULL for its code and name, which the report prints blank.
void groupLines(db::CompanyConnection& conn, const QString& table);

} // namespace checklists

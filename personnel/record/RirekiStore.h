#pragma once
// The personnel record (履歴書テーブル) as the record form reads and writes it:
// the rows of each opening mode, the masters of its choice fields, the
// company's input switches and free-master names, the field checks, and the
// writes that carry a code change or a deletion everywhere.

#include "common/Context.h"
#include "common/Refusal.h"
#include "common/StoredRow.h"
#include "personnel/record/InputSwitchStore.h"
#include "platform/db/Db.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace personnel {

// The 23 columns the record form reads, in its order.
enum RirekiColumn {
    kColCode,
    kColName,
    kColKana,
    kColSex,
    kColMarital,
    kColHousehold,
    kColBirth,
    kColHire,
    kColEducation,
    kColPostalCode,
    kColAddress1,
    kColAddress2,
    kColTel,
    kColFax,
    kColBirthplace,
    kColHousing,
    kColHiring,
    kColFree1,
    kColFree2,
    kColFree3,
    kColFree4,
    kColFree5,
    kColRetired,
    kRirekiColumnCount
};
QString rirekiColumn(int column);

// The ten text fields txtFields(0) to (9) show these columns.
inline constexpr int kTextFieldCount = 10;
int textFieldColumn(int field);
// The nine choice fields DataCombo1(0) to (8) show these columns.
inline constexpr int kChoiceCount = 9;
int choiceColumn(int combo);

using context::RecordOpening;

// The state of the form that the employee-code check reads.
struct RecordInputState {
    int rowCount = 0;
    bool editing = false;
    bool adding = false;
    QString codeAtEditStart;
};

class RirekiStore {
public:
    explicit RirekiStore(db::CompanyConnection& conn) : m_conn(conn) {}

    // The company's input switches of the personnel record: 婚姻区分,
    // 世帯主区分, 郵便番号, 住所1, 住所2, tel, fax, 出身地, 住宅区分, 採用区分,
    // 自由1 to 自由5 (one row). Throws when the row is missing.
    InputSwitches switches();
    // The display names of the five free masters (会社テーブル).
    QStringList freeMasterNames();
    // The list of a choice field: Code and the master's name column.
    db::Recordset choiceList(int combo);
    static QString choiceNameColumn(int combo);

    // The employees of an opening mode (`oneCode` for one employee), by code
    // as a number: 社員Code, 氏名 and フリガナ at their RirekiColumn places,
    // what the grid lists. The form reads the whole row of the one it shows
    // through lookup, so that opening on every employee holds three columns
    // of each rather than all of them.
    db::Recordset list(RecordOpening mode, const QString& oneCode);
    // The row of a code, retired or not, every RirekiColumn (no row when none
    // has it).
    db::Recordset lookup(const QString& code);
    bool codeExists(const QString& code);

    // Writes a new employee (values by RirekiColumn, 0 to 21; not retired).
    // One transaction. The refusal, and nothing written, when a chosen code
    // is no longer in its master.
    MaybeRefusal insert(const QVariantList& values);
    // The row a lookup found, as an edit of it compares it when it is
    // written.
    static storedrow::Row rowAsRead(const db::Recordset& lookedUp);
    // Writes the edited row `read` (values by RirekiColumn, 0 to 21) if it is
    // still stored as read; a changed code is carried into every table that
    // names the employee. One transaction. The refusal, and nothing written,
    // when another user changed or deleted the row meanwhile, or a code chosen
    // anew is no longer in its master.
    MaybeRefusal update(const storedrow::Row& read, const QVariantList& values);
    // Deletes the employee `read` (as a lookup found it) and every row that
    // names the employee, if the record is still stored as read. One
    // transaction. The refusal, and nothing deleted, when another user changed
    // or deleted the record meanwhile.
    MaybeRefusal remove(const storedrow::Row& read);

private:
    static QString choiceTable(int combo);
    MaybeRefusal goneChoice(const QVariantList& values, const storedrow::Row* read);

    db::CompanyConnection& m_conn;
};

// The check of one text field (0 to 9) as the focus leaves it. `text` is the
// field's text and may be rewritten (the code gets its leading zeros);
// `birthText` is the birth-date field's text. Returns the refusal, if any.
MaybeRefusal validatePersonnelField(RirekiStore& store, int field, QString& text, const QString& birthText,
                                    const RecordInputState& state);

// The required-choice check of a choice field (0 to 8) left empty: always
// for 最終学歴, for the others when the company's switch is on (and, for a
// free item, when its caption is not "未設定"). Returns the refusal, if any.
MaybeRefusal requiredChoiceRefused(int combo, bool switchOn, const QString& caption);

// The whole years from a shown or typed date to today, as the age and years
// of service labels show them; "" when the text is not a date.
QString wholeYearsToToday(const QString& dateText);

} // namespace personnel

#pragma once
// Controls that stand beside the fields of the record and evaluation forms: a
// choice field bound to a code master, and the blue hint beside a field.

#include "platform/db/Db.h"

#include <QComboBox>
#include <QVariant>

class QLabel;
class QLineEdit;
class QWidget;

namespace db {
class RecordsetModel;
}
namespace ui {
class ShownColumns;
}

// A choice field: lists a master's name column and keeps its Code as the
// bound value. No entry chosen is the empty choice. A stored code that the
// list does not hold shows as the empty choice but is kept as the value until
// the user chooses an entry, so that saving a row never drops a code nobody
// touched. The code is the field's value (its user property), which is what
// tells whether the user changed the field.
class MasterCombo : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QVariant code READ code WRITE setCode USER true)
public:
    explicit MasterCombo(QWidget* parent = nullptr);

    // The master's rows; `shown` is the column listed, `bound` the value kept.
    // The current code is chosen again when the new list holds it.
    void setList(const db::Recordset& rows, const QString& shown, const QString& bound = QStringLiteral("Code"));
    const db::Recordset& list() const;

    // The Code of the chosen entry; with none chosen, the stored code the
    // list lacks, or null.
    QVariant code() const;
    // Chooses the entry with that code; none when the list lacks it.
    void setCode(const QVariant& code);
    void clearChoice();
    bool empty() const { return currentIndex() < 0; }

private:
    db::RecordsetModel* m_model;
    ui::ShownColumns* m_shown; // the listed column alone, for the list and screen readers
    QVariant m_unlisted;       // a stored code the list lacks
};

// Fills a text box with a stored value, shown from its first character: Qt
// leaves the caret after the last, so that a value longer than its box
// showed only its end. Entering the box still selects the whole text. A
// value another program stored past the box's length limit (a three-digit
// code in a box of two) shows whole, where Qt would cut it and a save of the
// box store it cut: the box then takes up to the value's length, and its own
// limit again for a value within it.
void showStoredText(QLineEdit* box, const QString& text);

// Shows in `box` the value its check made of what the box holds (a setting
// written with its decimals), only where it differs: setting a box's text,
// also to the text it holds, drops its selection. A screen reader said that
// ("Text unselected.") of the box the keyboard is leaving: the new value is
// written untold, and the reader reads it as the box next takes the focus.
void showCheckedText(QLineEdit* box, const QString& text);

// A blue hint beside a field ("入力例： 2000/4/1"), at its place in twips.
QLabel* blueHint(QWidget* parent, const QString& text, double left, double top, double width, double height = 255);
// A blue hint that tells what `field` takes ("入力例： 2000/4/1",
// "数字で1～999999"), on the field's form: a screen reader speaks it with the
// field, as a sighted user reads it beside it.
QLabel* fieldHint(QWidget* field, const QString& text, double left, double top, double width, double height = 255);

// A blue bracket that groups the fields from `top` to `bottom` (twips): a
// tick from `left` to `right` at either end, joined by an upright at `right`.
void blueBracket(QWidget* parent, double left, double right, double top, double bottom);

#pragma once
// Controls the personnel record forms share: a choice field over a code
// master, date fields, the grey of a switched-off field and the layout
// helpers of the forms.

#include "platform/db/Db.h"

#include <QComboBox>
#include <QVariant>

class QLabel;
class QLineEdit;
class QWidget;

namespace db { class RecordsetModel; }
namespace ui { class ShownColumns; }

namespace personnel {

// A choice field: lists a master's name column and keeps its Code as the
// bound value. No entry chosen is the empty choice. A stored code that the
// list does not hold shows as the empty choice but is kept as the value until
// the user chooses an entry, so that saving a row never drops a code nobody
// touched.
class MasterCombo : public QComboBox {
    Q_OBJECT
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
    QVariant m_unlisted; // a stored code the list lacks
};

// The background of a field whose item the company has switched off.
void greyField(QWidget* field);

// A stored date as the forms show it ("yyyy年M月d日"); "" for none.
QString shownDate(const QVariant& stored);
// A typed date as stored (ISO text); null when the text is not a date.
QVariant storedDate(const QString& typed);
// Text as stored: null for the empty text.
QVariant storedText(const QString& text);

// A right-aligned caption (twips) naming its field.
QLabel* fieldCaption(QWidget* parent, const QString& caption, QWidget* field, double left, double top,
                     double width, double height = 255);
// A blue hint beside a field ("入力例： 2000/4/1").
QLabel* blueHint(QWidget* parent, const QString& text, double left, double top, double width);
// A label in the given colour.
QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour, double left, double top,
                      double width, double height = 255);

inline const QColor kOrange(255, 128, 0);
inline const QColor kBlue(0, 0, 255);

} // namespace personnel

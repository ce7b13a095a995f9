#pragma once
// Controls the personnel record forms share: date fields and the layout
// helpers of the forms (the choice field and the blue hint are
// formkit/FieldControls.h; the grey of a switched-off field ui::greyField).

#include "formkit/FieldControls.h"
#include "platform/db/Db.h"

#include <QVariant>

class QLabel;
class QLineEdit;
class QWidget;

namespace personnel {

// A stored date as the forms show it ("yyyy年M月d日"); "" for none.
QString shownDate(const QVariant& stored);
// A typed date as stored (ISO text); null when the text is not a date.
QVariant storedDate(const QString& typed);
// Text as stored: null for the empty text.
QVariant storedText(const QString& text);

// How a screen reader names the free items, from the names their masters
// show: a name that two items share (two masters not in use, both "未設定")
// is told apart by the item's place ("自由4 未設定").
QStringList spokenFreeItemNames(const QStringList& names);

// A right-aligned caption (twips) naming its field.
QLabel* fieldCaption(QWidget* parent, const QString& caption, QWidget* field, double left, double top, double width,
                     double height = 255);
// A label in the given colour.
QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour, double left, double top, double width,
                      double height = 255);

inline const QColor kOrange(255, 128, 0);

} // namespace personnel

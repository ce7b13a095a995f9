#pragma once
// Accessible names of the controls, as the Linux desktop has them: a captioned
// control is named by its caption without the '&' of its access key, a field
// by the text of its label, a combo box or a label that shows data by what it
// shows (its caption reaching the reader as "labelled by"), a picture button
// by what it does.

#include <QAccessible>
#include <QString>

class QAbstractButton;
class QIcon;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// "人事情報(&J)" -> "人事情報(J)"; "&&" stands for a literal '&'.
QString accessibleCaption(const QString& caption);

// The caption of a button, or of a label for a field, that shows `text` (a
// name the company gave) as it is written: "R&D" -> "R&&D", so that no letter
// of it becomes an access key, underlined and taken from the form's own keys.
// accessibleCaption gives the text back.
QString literalCaption(const QString& text);

// A control of type W (QPushButton, QCheckBox, QRadioButton, QGroupBox, ...)
// with the caption and its accessible name.
template <class W> W* captioned(QWidget* parent, const QString& caption)
{
    auto* widget = new W(caption, parent);
    widget->setAccessibleName(accessibleCaption(caption));
    return widget;
}

QPushButton* button(QWidget* parent, const QString& caption);
// A button that shows only a picture; `action` names what it does ("ヘルプ").
QPushButton* pictureButton(QWidget* parent, const QIcon& icon, const QString& action);

// Makes the label the field's buddy and names the field by the label's text.
// A combo box is the exception on Linux, as Qt has it: it is named by its
// chosen text, and the label reaches a screen reader as its "labelled by"
// relation, wherever the label sits in the window; one label may so caption
// two combo boxes that take turns at one place; its accessibleName keeps the
// label's text all the same.
void labelFor(QLabel* label, QWidget* field);

// A caption of the field that screen readers read and the screen does not
// show, where the caption on screen serves several fields shown at once or
// repeats another field's: a screen reader names a field by its caption, so
// each field needs one of its own to be told apart (the six dates beside one
// upright "表示する基準日" are "表示する基準日 1" to "表示する基準日 6"). The
// field is labelled by it (labelFor) and by no caption on screen. Returns the
// caption, whose text may be set again.
QLabel* spokenCaption(QWidget* field, const QString& text);

// A label that shows data is named by what it shows, as Qt names a label
// without a name of its own, so a screen reader reads the data; Qt announces
// each new text as a change of name. Under a caption on screen ("年齢：" 30),
// the caption, a sibling of it, becomes its buddy and reaches the reader as
// its "labelled by" relation; without one, `role` ("会社名") describes it, and
// showData shows its text.
void captionedData(QLabel* caption, QLabel* data);
void describeData(QLabel* label, const QString& role);
void showData(QLabel* label, const QString& text);

// A line of the window's own text (an instruction, a note, a line of an
// about box): the window's accessible description is the text of its lines
// that are shown, in reading order, so that a screen reader speaks them when
// the window opens. Each line labels the window: a reader takes a label of
// three words or more that labels nothing for loose text of the window, and
// reads such text in place of the description. A line whose text changes is
// shown with showInstruction.
void windowLine(QLabel* line);

// A text the window's accessible description ends with, after its lines:
// what the window itself does not show (the reference date the main
// window's status bar shows, which a reader does not reach from a form).
void setWindowNote(QWidget* window, const QString& note);

// Captioned data that tells whose records the window holds (the employee's
// code and name over a family's rows): as a sighted user reads it at the top
// of the window, a screen reader speaks caption and data with the window's
// description as the window opens, and reads them as captioned data when
// the screen is reviewed. Their texts may be set until the window is shown.
void windowSubject(QLabel* caption, QLabel* data);

// Shows `text` on a line of the window's own text (an instruction,
// "…を選択し、…ボタンを押してください。", or another line that changes); a
// text that changes in an open window is announced once the event loop has
// run, when its line is then shown.
void showInstruction(QLabel* line, const QString& text);

// The texts `area` shows in its labels, in reading order (top to bottom,
// then left to right), as a sighted user reads a panel that appears: to
// announce what it shows.
QString shownTexts(QWidget* area);

// A note beside a control that concerns it (a warning, an instruction): its
// text joins the control's accessible description, so a screen reader speaks
// it with the control.
void describeBy(QLabel* note, QWidget* control);

// An Alt-key for a button whose caption is fixed without one: Alt+key presses
// it, and its tooltip (which screen readers read as its description) says so;
// the caption stays.
void accessKey(QAbstractButton* button, QChar key);

// The accessible interface of our own for combo boxes: Qt's on Linux, but
// labelled by a caption wherever it sits or shared (Qt's relation reaches only
// a label beside the combo box in the same parent), and giving its chosen text
// as read-only text too, where Orca looks for a combo box's value.
// Called by every form; repeated calls do nothing.
void installAccessibleInterfaces();

// Adds `caption` as a "labelled by" relation of an accessible interface's
// `relations` (asked for with `match`), first or last, unless it is there.
using AccessibleRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;
void addCaptionRelation(AccessibleRelations& relations, QAccessible::Relation match, QWidget* caption, bool first);

// A field's name from its label's text: the caption without its access key,
// line breaks and a trailing colon ("会社名:" -> "会社名").
QString fieldName(const QString& labelText);

} // namespace ui

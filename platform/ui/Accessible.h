#pragma once
// Accessible names of the controls: a captioned control is named by its
// caption without the '&' of its access key, a field by the text of its
// label, a picture button by what it does.

#include <QString>

class QAbstractButton;
class QIcon;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {

// "人事情報(&J)" -> "人事情報(J)"; "&&" stands for a literal '&'.
QString accessibleCaption(const QString& caption);

// A control of type W (QPushButton, QCheckBox, QRadioButton, QGroupBox, ...)
// with the caption and its accessible name.
template <class W>
W* captioned(QWidget* parent, const QString& caption)
{
    auto* widget = new W(caption, parent);
    widget->setAccessibleName(accessibleCaption(caption));
    return widget;
}

QPushButton* button(QWidget* parent, const QString& caption);
// A button that shows only a picture; `action` names what it does ("ヘルプ").
QPushButton* pictureButton(QWidget* parent, const QIcon& icon, const QString& action);

// Makes the label the field's buddy and names the field by the label's text.
void labelFor(QLabel* label, QWidget* field);

// A label that shows data (a status-bar panel, a value) is named by what it
// shows, so a screen reader reads the data; `role` ("会社名") describes it.
void describeData(QLabel* label, const QString& role);
void showData(QLabel* label, const QString& text);

// A label that shows data under a caption ("年齢：" 30): named by the caption,
// with the text shown as its accessible value, so a screen reader speaks both
// ("年齢", "30") whatever the label shows later.
void captionedData(QLabel* label, const QString& caption);

// The window's instruction line ("…を選択し、…ボタンを押してください。"):
// shows `text` and makes it the window's accessible description, so a screen
// reader speaks it when the window opens.
void showInstruction(QLabel* line, const QString& text);

// A note beside a control that concerns it (a warning, an instruction): its
// text becomes the control's accessible description, so a screen reader
// speaks it with the control.
void describeBy(QLabel* note, QWidget* control);

// An Alt-key for a button whose caption is fixed without one: Alt+key presses
// it, and its tooltip (which screen readers read as its description) says so;
// the caption stays.
void accessKey(QAbstractButton* button, QChar key);

// Accessible interfaces of our own where Qt's hide what a control is or shows:
// a combo box keeps its label as its name (Qt names it by its current text on
// Linux) with the chosen text as its value, and a captioned data label gives
// its data as its value. Called by every form; repeated calls do nothing.
void installAccessibleInterfaces();

// A field's name from its label's text: the caption without its access key,
// line breaks and a trailing colon ("会社名:" -> "会社名").
QString fieldName(const QString& labelText);

} // namespace ui

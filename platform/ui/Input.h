#pragma once
// Keyboard rules the forms share: code and number fields take only digits,
// code, number and date fields take no input method, Enter in a field moves on
// to the next field as Tab does, and the rules of every window that the
// application applies once for all.

#include <QValidator>

#include <chrono>

class QAbstractItemView;
class QApplication;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace ui {

// Turns the input method off in the box: with it on, digits and a date's
// slashes go into a pre-edit to convert (2026/12/1 becomes 2026・12・1) instead
// of into the box. Off for every input method, whatever else is set on the box
// later (read-only and editable again, hints).
void keepInputMethodOff(QLineEdit* field);

// A box a date is typed into ("2000/4/1"): the input method is off.
void dateBox(QLineEdit* field);
// Whether the two texts of `field` read as one value, written alike or not:
// one date in a date box ("1996/3/9" and "1996年3月9日"), one number in a
// decimal box ("0.5" and "0.500").
bool readsAsOneValue(const QWidget* field, const QString& a, const QString& b);

// Accepts digits only. Full-width digits (typed with the input method on)
// are taken as their ASCII digits, and blanks around a pasted number (as a
// spreadsheet's cell gives it) are dropped; anything else is refused, typed
// or pasted.
class DigitsValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The field takes digits only, with the input method off.
void acceptDigitsOnly(QLineEdit* field);

// Accepts a decimal number's characters: digits, the point and the comma.
// Full-width forms are taken as ASCII, and blanks around a pasted number (as
// a spreadsheet's cell gives it) are dropped; anything else is refused.
class DecimalValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// The field takes a decimal number only, with the input method off.
void acceptDecimalOnly(QLineEdit* field);

// Enter or the keypad's Enter, without Shift, Ctrl or Alt.
bool isPlainEnter(const QKeyEvent* key);

// Enter (either key) in the field moves the focus to the next field of the
// tab order instead of reaching the dialog's default button.
void enterMovesToNext(QWidget* field);

// How long a window that has just come up takes no key that presses a button
// (Enter, Space, an access key): such a key was pressed before the user could
// see the window, typed ahead while it opened or the second of a doubled key.
inline constexpr std::chrono::milliseconds kNewWindowSettleTime{400};

// The keyboard rules of every window, set once on the application:
// - Tab and Shift+Tab leave a list or grid for the next or previous control;
//   the arrow keys move inside it, so Tab never moves its current row;
// - Enter (either key) presses the focused push or tool button, unless the
//   button moves on to the next field with Enter (enterMovesToNext); a held
//   Enter presses once;
// - a button pressed by its access key (Alt+letter) clicks at once, so that
//   what is typed on after it reaches what the click opened, and takes the
//   focus as its click runs, unless the click closes its window or put the
//   focus on a control itself (the first field of the input 追加 or 編集 began);
// - a text box has its caret placed before it is first shown, so that its
//   first focus reaches a screen reader before any caret change;
// - a key belongs to the window it went down in: held, its auto-repeats and
//   its release reach no other window (a form or message box it opened, the
//   window under one it closed, the form under a drop-down list or menu it
//   closed);
// - a window shown anew (every form, message box and preview) takes no key
//   that presses a button for kNewWindowSettleTime after it became active.
//   Escape is no such key: it only ever declines or closes.
// - Alt with a character that is no control's access key does nothing: it
//   types nothing into a text box, nor over its selection (an open menu
//   still takes Alt with its items' letters);
// - a paste (Ctrl+V, Shift+Insert) into a one-line box with no text on the
//   clipboard does nothing, where the box would delete its selection;
// - a paste into a one-line box that its length limit would cut (Ctrl+V,
//   Shift+Insert, 貼り付け of its menu, the middle button's paste of the
//   selection, a drop of text) does nothing and tells the length and the limit
//   ("入力のエラー"), where the box would take what fits and drop the rest;
//   typing past the limit still types nothing, without a word;
// - a paste by key or by 貼り付け of the menu into a box whose rule drops the
//   blanks around a number is measured and put in without them: a number
//   copied from a spreadsheet's cell, a line break after it, fits the box it
//   fits typed;
// - an arrow key in an option group chooses the option it moves to
//   (platform/ui/OptionGroups.h);
// - the drop-down list of a choice with nothing chosen opens on no row, as it
//   is drawn: the first Down chooses the first entry, End the last, and Enter
//   chooses none;
// - a window marks the control that has the focus from the moment it opens,
//   not only after the keyboard first moved the focus;
// - the second press of a double click (and its release) does nothing on a
//   control the first press did not go to: a button the first click put in
//   the place of the one clicked, a window under one it closed, a drop-down
//   list it opened. A double click on one control reaches it twice;
// - a text box the focus leaves for another control drops its selection
//   without telling assistive technology, before that control is told of: a
//   screen reader, for which the box is still the focus, said "Text
//   unselected" before the next control's name.
void installKeyboardRules(QApplication& app);

// Writes the box's text without telling assistive technology of it, or of
// the caret and selection the new text moves and drops, for a box the
// keyboard is leaving (a check writing back the value it made of the text):
// a screen reader that still has the box as its focus said "Text unselected"
// of it. The reader reads the new text as the box next takes the focus. The
// box's signals go as from setText.
void setTextUntold(QLineEdit* box, const QString& text);

// A window is about to open over the window of a button pressed by its access
// key, whose click opens it: the button takes the focus now, so that the
// window gives the keyboard back to it when it closes. Also called where the
// click is about to hide the button, so that the focus goes on from it to the
// control in its place as from a button pressed by Enter.
void focusButtonBeingPressed();

// The program sends the focus to a list or grid that a click has just filled.
// Where the list has the focus already and the click is that of a button
// pressed by its access key, the button takes the focus first, as a mouse
// click gives it: the focus then comes back to the list as a move that a
// screen reader tells of, with the list's new rows, and the button does not
// take it once its click is over.
void focusFilledList(QAbstractItemView* list);

} // namespace ui

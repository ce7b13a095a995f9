#pragma once
// Small controls that many forms share.

#include <QString>

class QAbstractButton;
class QColor;
class QPushButton;
class QWidget;

// The picture button that opens a form's help ("ヘルプ"). It does not take the
// focus, so pressing it never checks the field being edited; F1 presses it
// (pressedByHelpKey).
QPushButton* helpPictureButton(QWidget* parent);
// The same at its place (twips, 675 square), opening the help of `family`
// at `contextId` when pressed.
QPushButton* helpPictureButton(QWidget* parent, const QString& family, int contextId, double left, double top);

// F1 in the window of `helpButton` presses it, as a click does, while it is
// shown and enabled; a captioned help button keeps its access key as well. A
// help picture button takes no focus, so Tab never reaches it: its
// description tells a screen reader of the key.
void pressedByHelpKey(QAbstractButton* helpButton);

// An etched rule: a grey line with a white line under it, from `left` to
// `right` at `top` (twips).
void etchedRule(QWidget* parent, double left, double right, double top);

// No button of the form answers Enter: Enter belongs to the fields.
void noDefaultButtons(QWidget* form);

// No button of the form answers Escape: Escape belongs to the fields, and the
// form does not close on it (it would drop the conditions typed).
void noCancelButton(QWidget* form);

// The style sheet of a menu's coloured button of the class `buttonClass`: a
// face and a raised border in `colour`, sunk while pressed, a dark border
// while it has the focus. `ownRules` goes into the button's own rule
// ("font-weight: bold;").
QString colouredButtonStyle(const QColor& colour, const QString& ownRules = {},
                            const QString& buttonClass = QStringLiteral("QPushButton"));

// A menu's coloured button at its place (twips): the caption with its access
// key and accessible name, the face of colouredButtonStyle (`ownRules` as
// there), and no answer to Enter.
QPushButton* colouredButton(QWidget* parent, const QString& caption, const QColor& colour, double left, double top,
                            double width, double height, const QString& ownRules = {});

#pragma once
// The look of the controls: Qt's Fusion style, with frames drawn the way the
// forms are laid out for — the caption sits on the frame's top line, so the
// controls placed just below a frame's top edge stand inside the frame —,
// labels that show their text as typed unless they are set to markup, and
// the selection of a list or grid in grey while the keys go elsewhere (the
// list or grid the keys go to framed in the selection's blue).

class QApplication;
class QColor;
class QWidget;

namespace ui {

void installStyle(QApplication& app);

// Colours a widget's text (a frame: its caption; and the text of the
// controls inside it) through its palette. A style sheet would do it too, but
// a frame with a style sheet is drawn with its caption above the line.
void setTextColour(QWidget* widget, const QColor& colour);

// Fills the widget's background with the colour: a menu's white form, a
// coloured panel behind a group of buttons, a line between controls.
void fillBackground(QWidget* widget, const QColor& colour);

// Shows a field on grey (a field the company does not use, a search
// condition another one stands in for), or as usual again. Its text stays
// readable on the grey also while the field is disabled.
void greyField(QWidget* field, bool greyed = true);

// Sets a caption the company chose (a free item's name: six kanji, or twelve
// Latin capitals, which are wider) smaller, down to half the size the widget
// was made with, where it is wider than the widget; a caption that fits
// keeps that size. Call it after each change of the text.
void fitCaptionToWidth(QWidget* widget);

} // namespace ui

#pragma once
// The look of the evaluation menus: white forms whose buttons are large
// coloured faces with a wrapped caption (and, for the back buttons, a picture
// above it), placed in twips.

#include <QColor>
#include <QString>

class QPushButton;
class QWidget;

namespace evaluation {

inline const QColor kLavenderFace(192, 192, 255);
inline const QColor kAquaFace(192, 255, 255);
inline const QColor kCreamFace(255, 255, 192);
inline const QColor kRedFace(255, 0, 0);

// A button with a coloured face; its caption wraps inside the face and its
// access key ("(&C)") works as on any button.
QPushButton* faceButton(QWidget* parent, const QString& caption, const QColor& face, double left, double top,
                        double width, double height);

// A back button: a red face with a picture over its caption.
QPushButton* backButton(QWidget* parent, const QString& caption, double left, double top, double width,
                        double height);

// The help picture button of a menu at its place.
QPushButton* menuHelpButton(QWidget* parent, double left, double top);

// A decorative arrow ("→") between two steps of the work.
void arrowLabel(QWidget* parent, double left, double top);

} // namespace evaluation

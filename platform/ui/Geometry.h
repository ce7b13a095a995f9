#pragma once
// Positions and sizes of the system are given in twips (1440 per inch); they
// become pixels through the screen's logical resolution. The placement rules
// of the forms are pure functions here so that they can be checked without
// a window system; Form.h applies them to windows.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

inline constexpr double kTwipsPerInch = 1440.0;

// Where a docked form stands relative to the main window's top-left corner.
inline constexpr double kDockTopTwips = 600.0;
inline constexpr double kDockLeftTwips = 45.0;
// The forms that stand to the right of the form that opened them.
inline constexpr double kDockBesideLeftTwips = 45.0 + 5445.0;
// How far a form below the top of the modal stack is moved aside.
inline constexpr double kParkTwips = 40000.0;

// Logical dots per inch of the primary screen; 96 without one.
double logicalDpi();
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
QSize sizeFromTwips(double width, double height);

// Places a control inside its parent by twips.
void setGeometryTwips(QWidget* widget, double left, double top, double width, double height);

// One third of the free height above the form and one third of the free
// width to its left; a form larger than the screen gets negative values.
QPoint thirdOfFreeSpace(const QRect& screen, const QSize& formOuterSize);
// The main window's top-left moved by the given offsets in twips.
QPoint besideMainWindow(const QPoint& mainTopLeft, double leftTwips, double topTwips);
// The parking place: 40000 twips right of and below the main window, and in
// any case beyond the right and bottom edges of the whole desktop, so that a
// parked form is off screen on large displays too.
QPoint parkingPlace(const QPoint& mainTopLeft, const QRect& desktop);

// A window's outer rectangle (its frame) moved as little as needed to lie
// within `screen`, and shrunk to the screen's size where it is larger; a
// frame within the screen stays as it is. A screen that is no rectangle
// leaves it as it is.
QRect keptWithin(const QRect& screen, const QRect& frame);

// The top-left corner that centres a window of `size` over `over`, moved
// as little as needed to keep the window within `screen` (its top-left
// corner first, where the screen is too small).
QPoint centredOver(const QRect& over, const QSize& size, const QRect& screen);

} // namespace ui

#pragma once
// Lines and arrows that a form draws between its controls, placed in twips
// as the controls are (Geometry.h). They are decoration: they take neither
// the focus nor the mouse, and a screen reader finds no text in them. Their
// object names, kLineName and kArrowName, tell them from the controls.

#include <QChar>

class QColor;
class QWidget;

namespace ui {

inline constexpr char kLineName[] = "formLine";
inline constexpr char kArrowName[] = "formArrow";

// Which way a line runs from its start.
enum class LineRuns { Across, Down };

// A straight line of `colour` from (`left`, `top`), `length` twips to the
// right or down, `thickness` twips thick (at least one pixel).
QWidget* lineTwips(QWidget* parent, double left, double top, double length, const QColor& colour,
                   LineRuns runs = LineRuns::Across, double thickness = 15);

// An arrow such as "↑" or "↓" painted in `colour` in the middle of its box
// (twips) with the parent's font: painted, not a label, so that a reader does
// not read it out as a line of the window's text.
QWidget* arrowTwips(QWidget* parent, QChar arrow, double left, double top, double width, double height,
                    const QColor& colour);

} // namespace ui

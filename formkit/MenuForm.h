#pragma once
// The base of every menu: a form (white unless it asks for the window colour)
// of coloured face buttons placed in twips, whose captions wrap by one rule,
// with a back button, a help button and buttons that open the next form by
// name with the hourglass.

#include "platform/ui/Form.h"

#include <QColor>
#include <QPushButton>
#include <QStyle>

#include <functional>

namespace menu {
inline const QColor kPeach(255, 224, 192);
inline const QColor kLavender(192, 192, 255);
inline const QColor kAqua(192, 255, 255);
inline const QColor kCream(255, 255, 192);
inline const QColor kMint(192, 255, 192);
inline const QColor kGreen(128, 255, 128);
inline const QColor kRed(255, 0, 0);

// The caption of a face `width` pixels wide, one entry per shown line, each
// keeping its access-key mark: a caption that fits stays on one line; one
// that does not breaks at its blanks (half or full width); a part still too
// wide breaks between its words (after a bracket or "・", where kana meet
// kanji: "（次メニューへ）" / "調整決定(&X)"), and only a word wider than the
// face wraps inside itself.
QStringList captionLines(const QString& caption, const QFont& font, int width);
} // namespace menu

// A menu's button: its face in its colour, an optional picture above the
// caption, the caption wrapped by menu::captionLines. text() is the caption
// as given, so its access key works as on any button.
class MenuButton : public QPushButton {
    Q_OBJECT
public:
    MenuButton(const QString& caption, const QColor& face, QWidget* parent);

    void setPicture(QStyle::StandardPixmap picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int pictureSize(int captionHeight) const;

    bool m_hasPicture = false;
};

class MenuForm : public ui::Form {
    Q_OBJECT
public:
    enum class Backdrop { White, Window };

    // A docked menu with its window caption, 7770 × 4770 twips unless it sets
    // another size. The forms registry names it (forms::create).
    MenuForm(const QString& caption, QWidget* parent, Backdrop backdrop = Backdrop::White);

protected:
    // A face button at its place (twips); bold caption.
    MenuButton* addButton(const QString& objectName, const QString& caption, const QColor& face, double left,
                          double top, double width, double height);
    // A button that runs `prepare` (when given) and opens the named form.
    MenuButton* addOpener(const QString& objectName, const QString& caption, const QColor& face, double left,
                          double top, double width, double height, const QString& form,
                          std::function<void()> prepare = {});
    // The red back button with its arrow; closes the menu with `result`.
    MenuButton* addBackButton(const QString& objectName, const QString& caption, double left, double top, double width,
                              double height, int result = QDialog::Rejected);
    // The help picture button: opens the help of `family` at `contextId`;
    // F1 presses it (pressedByHelpKey).
    MenuButton* addHelpButton(const QString& objectName, const QString& family, int contextId, double left, double top,
                              double width = 675, double height = 675);
    // A decorative arrow ("→") between two steps of the work.
    void addArrow(double left, double top);

    // The reference date of the evaluation road, which the status bar shows,
    // is told with the menu to a screen reader.
    void showEvent(QShowEvent* event) override;
};

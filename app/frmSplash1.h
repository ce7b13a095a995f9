#pragma once
// The splash window shown while the program starts.

#include <QWidget>

class frmSplash1 : public QWidget {
    Q_OBJECT
public:
    // How long the splash stays up.
    static constexpr int kHoldMilliseconds = 2000;
    // How long showing waits at most for the window manager to map it.
    static constexpr int kExposeWaitMilliseconds = 1000;

    frmSplash1();

    // Shows the splash, painted at once, placed by the one-third rule.
    void showNow();
    // Holds the splash until strictly more than two seconds have passed since
    // this call, taking no input, then closes it.
    void closeAfterHold();

    // The start-up's splash: shown, held two seconds under the hourglass, closed.
    static void showAtStart();

protected:
    void paintEvent(QPaintEvent* event) override;
};

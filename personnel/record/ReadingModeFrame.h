#pragma once
// The frame "「フリガナ」の書式" of the forms with a name and its reading: three
// option buttons that choose the kana form of captured readings, in the Tab
// order until the user first leaves them for another control.

#include <QGroupBox>

class QRadioButton;

namespace personnel {

class ReadingModeFrame : public QGroupBox {
    Q_OBJECT
public:
    // `lefts` are the buttons' places inside the frame (twips).
    ReadingModeFrame(QWidget* parent, const double (&lefts)[3], double buttonTop);

    QRadioButton* modeOption(int index) const { return m_buttons[index]; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* m_buttons[3];
};

} // namespace personnel

#pragma once
// A framed group of three option buttons that shows a three-way code of the
// personnel tables (1, 2 or 3; code 1 is "－", not stated).

#include <QGroupBox>
#include <QVariant>

class QButtonGroup;
class QRadioButton;

namespace personnel {

class CodeOptionGroup : public QGroupBox {
    Q_OBJECT
public:
    // `captions` are the three buttons' captions for codes 1, 2 and 3.
    CodeOptionGroup(const QString& title, const QStringList& captions, QWidget* parent = nullptr);

    // Shows the stored code: 1, 2 or 3 (compared as a number, so "01" is 1)
    // chooses its button; any other value, or none, shows no button chosen.
    // The value is kept as given until the user chooses a button, so an
    // untouched group writes back what was stored.
    void setValue(const QVariant& stored);
    QVariant value() const { return m_value; }
    // The chosen button's code 1 to 3, or 0 when none is chosen.
    int chosen() const;

    QRadioButton* option(int code) const; // code 1 to 3
    void setButtonsEnabled(bool enabled);

    // Places the frame and its buttons (twips): each button's left and top
    // inside the frame, index 0 for code 1.
    void placeButtons(const double (&lefts)[3], const double (&tops)[3], double width);

private:
    void clearChoice();

    QButtonGroup* m_buttons;
    QRadioButton* m_options[3];
    QVariant m_value;
};

} // namespace personnel

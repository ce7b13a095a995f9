#pragma once
// Keyboard rules the forms share: code and number fields take only digits,
// and Enter in a field moves on to the next field as Tab does.

#include <QValidator>

class QLineEdit;
class QWidget;

namespace ui {

// Accepts digits only. Full-width digits (typed with the input method on)
// are taken as their ASCII digits; anything else is refused, typed or pasted.
class DigitsValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

void acceptDigitsOnly(QLineEdit* field);

// Enter (either key) in the field moves the focus to the next field of the
// tab order instead of reaching the dialog's default button.
void enterMovesToNext(QWidget* field);

} // namespace ui

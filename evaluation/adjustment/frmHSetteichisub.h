#pragma once
// The settings chooser: the tolerance of an element or a total rating scale,
// or the bands of the standard-deviation ratio. It stays in place beside the
// editing form it opens, so its reference panel stays in view.

#include "evaluation/adjustment/SettingsStore.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLabel;
class QRadioButton;

class frmHSetteichisub : public ui::Form {
    Q_OBJECT
public:
    explicit frmHSetteichisub(QWidget* parent = nullptr);

protected:
    void onActivate() override;

private:
    void switchPanel();
    void next();

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Picture1 = nullptr;
    QLabel* Picture2 = nullptr;
    QComboBox* DataCombo1 = nullptr;
    QComboBox* DataCombo2 = nullptr;
};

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

    QRadioButton* m_elementScaleOption = nullptr;
    QRadioButton* m_totalScaleOption = nullptr;
    QRadioButton* m_deviationOption = nullptr;
    QLabel* m_scalePrompt = nullptr;
    QLabel* m_averageCaption = nullptr;
    QLabel* m_pointsCaption = nullptr;
    QLabel* m_averagePanel = nullptr;
    QLabel* m_pointsPanel = nullptr;
    QComboBox* m_elementScaleChoice = nullptr;
    QComboBox* m_totalScaleChoice = nullptr;
};

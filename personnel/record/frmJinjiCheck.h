#pragma once
// The input-item settings "入力項目の設定": the company's switches of the
// optional personnel items as check boxes, grouped by table.

#include "personnel/record/InputSwitchStore.h"
#include "platform/ui/Form.h"

#include <array>

class QCheckBox;

class frmJinjiCheck : public ui::Form {
    Q_OBJECT
public:
    explicit frmJinjiCheck(QWidget* parent = nullptr);

    // The check box of switch `index` (0 to 25, the order the form lists them).
    QCheckBox* switchBox(int index) const { return m_boxes[index]; }

    // "更新(&U)": asks, stores the marks and closes. Switches that another
    // user stored since the form opened are not written over: the form says
    // so and stays open with its marks.
    void updateSwitches();

private:
    void buildBoxes();
    void load();
    void done(int result) override;

    personnel::InputSwitchStore m_store;
    storedrow::Row m_read; // the switches as stored once the form had opened
    std::array<QCheckBox*, personnel::kSwitchCount> m_boxes{};
};

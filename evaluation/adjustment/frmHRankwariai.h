#pragma once
// The rank-ratio editor: the percentage of each rank word of one total scale,
// with their total; "更新(&U)" stores the percentages and their running totals
// when the total is 100.

#include "evaluation/adjustment/SettingsStore.h"
#include "platform/ui/Form.h"

#include <vector>

class QLabel;
class QLineEdit;

class frmHRankwariai : public ui::Form {
    Q_OBJECT
public:
    explicit frmHRankwariai(QWidget* parent = nullptr);

private:
    void showTotal();
    void store();
    std::vector<int> percents() const;

    QString m_scale;
    std::vector<adjustment::SettingsStore::Rank> m_ranks; // as read when the editor opened, best first
    std::vector<QLineEdit*> m_boxes;
    QLabel* m_totalLabel = nullptr;
    bool m_announceTotal = false; // once the boxes are filled
};

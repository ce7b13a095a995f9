#pragma once
// Graph 1 "評価結果グラフ": the evaluatee's scores per element or element
// group as each evaluator gave them (self, first to third evaluator, multi-
// raters 1 to 7) beside their average, maximum and minimum.

#include "evaluation/graphs/GraphChart.h"
#include "evaluation/graphs/GraphWindow.h"

class QCheckBox;

class frmHHyoukagraph1 : public graphs::GraphWindow {
    Q_OBJECT
public:
    explicit frmHHyoukagraph1(QWidget* parent = nullptr);

    QCheckBox* seriesBox(int index) const { return m_seriesBoxes[index]; }
    QRadioButton* kindOption(int index) const { return m_kindOptions[index]; }
    QRadioButton* namesOption(int index) const { return m_namesOptions[index]; }

    void display() override;
    void exportWorkbook() override;

private:
    void open();
    graphs::GraphPlan plan() const;
    QVector<int> tickedBoxes() const;
    // The columns of the ticked boxes; `legends` gets their legend texts.
    QVector<graphs::Column> fill(const graphs::GraphBasis& basis, QVector<graphs::SeriesColumn>* legends) const;

    std::array<QCheckBox*, 14> m_seriesBoxes{};
    std::array<QRadioButton*, 2> m_kindOptions{};
    std::array<QRadioButton*, 2> m_namesOptions{};
};

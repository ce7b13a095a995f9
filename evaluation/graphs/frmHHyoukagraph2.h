#pragma once
// Graph 2 "評価結果グラフ": the evaluatee's decided scores per element or
// element group beside the average, maximum and minimum of everyone on the
// same sheet at the reference date.

#include "evaluation/graphs/GraphChart.h"
#include "evaluation/graphs/GraphWindow.h"

class QCheckBox;

class frmHHyoukagraph2 : public graphs::GraphWindow {
    Q_OBJECT
public:
    explicit frmHHyoukagraph2(QWidget* parent = nullptr);

    QCheckBox* seriesBox(int index) const { return m_seriesBoxes[index]; }
    QRadioButton* kindOption(int index) const { return m_kindOptions[index]; }

    void display() override;
    void exportWorkbook() override;

private:
    QVector<graphs::Column> fill(const graphs::GraphBasis& basis, QVector<graphs::SeriesColumn>* legends) const;
    graphs::GraphPlan plan() const;

    std::array<QCheckBox*, 3> m_seriesBoxes{};
    std::array<QRadioButton*, 2> m_kindOptions{};
};

#pragma once
// Graph 3 "評価結果グラフ": the evaluatee's decided scores at the reference
// date beside those of one or two earlier reference dates.

#include "evaluation/graphs/GraphChart.h"
#include "evaluation/graphs/GraphWindow.h"

class QLabel;
class QStandardItemModel;
class QTableView;

class frmHHyoukagraph3 : public graphs::GraphWindow {
    Q_OBJECT
public:
    explicit frmHHyoukagraph3(QWidget* parent = nullptr);

    QRadioButton* kindOption(int index) const { return m_kindOptions[index]; }
    QRadioButton* countOption(int index) const { return m_countOptions[index]; }
    QTableView* pastDateGrid(int index) const { return index == 0 ? m_firstDateGrid : m_secondDateGrid; }
    QString hint() const;
    // Makes row `row` of the grid its choice.
    void choosePastDate(int grid, int row);
    // "１つ" (0) or "２つ" (1).
    void chooseCount(int index);

    void display() override;
    void exportWorkbook() override;

private:
    bool twoDates() const;
    QDate chosen(QTableView* grid) const;
    QVector<graphs::Column> fill(const graphs::GraphBasis& basis, QVector<graphs::SeriesColumn>* legends) const;
    graphs::GraphPlan plan() const;

    std::array<QRadioButton*, 2> m_kindOptions{};
    std::array<QRadioButton*, 2> m_countOptions{};
    QLabel* m_hint;
    QTableView* m_firstDateGrid;
    QTableView* m_secondDateGrid;
    QStandardItemModel* m_dates;
    QDate m_firstPast;
    QDate m_secondPast;
};

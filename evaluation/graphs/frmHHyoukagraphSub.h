#pragma once
// The graph chooser "評価結果グラフ": which of the three result graphs to
// draw for the evaluatee just chosen. Each opening of a graph starts at the
// graph window's own size with the attribute panel hidden.

#include "platform/ui/Form.h"

#include <array>

class QRadioButton;

class frmHHyoukagraphSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmHHyoukagraphSub(QWidget* parent = nullptr);

    void choose(int graph); // 0 to 2; -1: none
    // "次へ(&F)".
    void next();

private:
    std::array<QRadioButton*, 3> m_graphOptions{};
};

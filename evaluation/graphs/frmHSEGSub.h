#pragma once
// The sheet choice "評価シート指定" that begins the road to the result
// graphs: the chosen sheet becomes the current one and, by person, the
// evaluatee search opens. Entered from the result graphs the choice is always
// by person; another road may offer the choice by group, which opens nothing.

#include "platform/ui/Form.h"

class QGroupBox;
class QListView;
class QRadioButton;

namespace db {
class RecordsetModel;
}

class frmHSEGSub : public ui::Form {
    Q_OBJECT
public:
    enum class Entry { ResultGraphs, Other };

    explicit frmHSEGSub(QWidget* parent = nullptr, Entry entry = Entry::ResultGraphs);

    void choose(int row); // -1: none
    bool byPerson() const;
    QGroupBox* modeFrame() const { return m_modeFrame; }
    int sheetCount() const;
    // "次へ(&F)".
    void next();

private:
    QListView* m_sheetList;
    db::RecordsetModel* m_sheets;
    QGroupBox* m_modeFrame;
    QRadioButton* m_groupOption;
    QRadioButton* m_personOption;
};

#pragma once
// The evaluation type choice "評価種別選択": the chosen type becomes the
// current one, and the reference-date form opens. When the road that form
// started has closed, the choice closes too.

#include "platform/ui/Form.h"

class QListView;

namespace db {
class RecordsetModel;
}
namespace ui {
class ShownColumns;
}

class frmHSyubetsusentaku : public ui::Form {
    Q_OBJECT
public:
    explicit frmHSyubetsusentaku(QWidget* parent = nullptr);

    // Chooses the row of m_typeList (-1: none).
    void choose(int row);
    // "次へ(&F)".
    void next();

private:
    QListView* m_typeList;
    db::RecordsetModel* m_types;
    ui::ShownColumns* m_shownTypes; // the list shows only the type's name
};

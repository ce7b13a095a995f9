#pragma once
// The rank-ratio chooser: a total rating scale whose rank percentages the
// editor beside it sets. It stays in place while the editor is open.

#include "platform/ui/Form.h"

class QComboBox;

class frmHRankwariaiSub : public ui::Form {
    Q_OBJECT
public:
    explicit frmHRankwariaiSub(QWidget* parent = nullptr);

protected:
    void onActivate() override;

private:
    void openEditor();

    QComboBox* m_scaleChoice = nullptr;
};

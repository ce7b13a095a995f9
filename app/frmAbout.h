#pragma once
// The version dialog "ふくろう帳：ﾊﾞｰｼﾞｮﾝ情報".

#include "platform/ui/Form.h"

class frmAbout : public ui::Form {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
};

#pragma once
// The six band edges of the ratio of standard deviations, as a ladder of seven
// bands from central tendency "***" to extremity "***".

#include "platform/ui/Form.h"

class LeaveCheck;
class QLabel;
class QLineEdit;

class frmHSetteichi03 : public ui::Form {
    Q_OBJECT
public:
    explicit frmHSetteichi03(QWidget* parent = nullptr);

    // The check of one box as the focus leaves it: true when refused.
    bool refusesBand(QLineEdit* box);

private:
    // The seven bands: marks, edges, the six boxes and their mirrors.
    void buildLadder();
    // The check of one box, refusing an empty one unless `emptyAllowed`.
    bool refuses(QLineEdit* box, bool emptyAllowed);
    void store();

    bool m_found = false;
    QLineEdit* m_boxes[6] = {};
    QLabel* m_mirrors[6] = {};
    LeaveCheck* m_leave = nullptr;
};

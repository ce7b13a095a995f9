#pragma once
// The tolerance of one rating scale: the points of mean gap that make one "*"
// of leniency or strictness. The element-scale and the total-scale forms are
// its two kinds.

#include "evaluation/adjustment/SettingsStore.h"
#include "platform/ui/Form.h"

class EscapeQuestion;
class LeaveCheck;
class QLabel;
class QLineEdit;

namespace adjustment {

class ToleranceForm : public ui::Form {
    Q_OBJECT
public:
    struct Kind {
        adjustment::ScaleKind scale;
        QString caption;
        double max;
        QString rangeMessage;
        int helpId;
    };
    ToleranceForm(QWidget* parent, const Kind& kind, const QString& scaleCode);

    // The check as the focus leaves the box: true when refused (its message shown).
    bool refusesTolerance();

private:
    void store();

    Kind m_kind;
    QString m_code;
    bool m_found = false;
    QLabel* m_headingLabel = nullptr;
    QLineEdit* m_toleranceBox = nullptr;
    LeaveCheck* m_leave = nullptr;
    EscapeQuestion* m_escape = nullptr;
};

} // namespace adjustment

class frmHSetteichi01 : public adjustment::ToleranceForm {
    Q_OBJECT
public:
    explicit frmHSetteichi01(QWidget* parent = nullptr);
};

class frmHSetteichi02 : public adjustment::ToleranceForm {
    Q_OBJECT
public:
    explicit frmHSetteichi02(QWidget* parent = nullptr);
};

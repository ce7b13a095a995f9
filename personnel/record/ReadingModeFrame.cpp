#include "personnel/record/ReadingModeFrame.h"

#include "formkit/EscapeQuestion.h"
#include "personnel/record/Reading.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/OptionGroups.h"

#include <QApplication>
#include <QFocusEvent>
#include <QRadioButton>

#include <algorithm>

namespace personnel {

namespace {

const struct {
    const char* caption;
    int mode;
} kModes[3] = {
    {"半角ｶﾀｶﾅ", ReadingHalfKatakana}, {"全角カタカナ", ReadingFullKatakana}, {"全角ひらがな", ReadingHiragana}};

} // namespace

ReadingModeFrame::ReadingModeFrame(QWidget* parent, const double (&lefts)[3], double buttonTop)
    : QGroupBox(QStringLiteral("「フリガナ」の書式"), parent)
{
    setObjectName(QStringLiteral("Frame2"));
    setAccessibleName(title());
    // The mode outlives the record: leaving the input keeps it, and browsing
    // by Up and Down from its options moves the record alone.
    EscapeQuestion::leaveOut(this);
    ui::leaveUpDownToWindow(this);
    // Three captions side by side in the designed width need a smaller face.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    for (int i = 0; i < 3; ++i) {
        auto* button = ui::captioned<QRadioButton>(this, QString::fromUtf8(kModes[i].caption));
        button->setObjectName(QStringLiteral("optMode(%1)").arg(i));
        ui::setGeometryTwips(button, lefts[i], buttonTop, 1260, 240);
        // Only as wide as its caption, so the last one stays clear of the frame.
        button->resize(std::min(button->width(), button->sizeHint().width()), button->height());
        ui::enterMovesToNext(button);
        // The form shows the mode that captures use now: it outlives the forms.
        button->setChecked(kModes[i].mode == readingModeInForce());
        const int mode = kModes[i].mode;
        connect(button, &QRadioButton::toggled, this, [mode](bool on) {
            if (on)
                setReadingMode(mode);
        });
        button->installEventFilter(this);
        m_buttons[i] = button;
    }
}

// Once the user has left the frame for another control, Tab and Enter no
// longer stop on it: the kana form is chosen once, then the fields are typed.
// A click still reaches it, and the arrows inside it once it has the focus.
bool ReadingModeFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        QWidget* now = QApplication::focusWidget();
        const bool leftForAnother = !ui::movedWithWindow(static_cast<QFocusEvent*>(event)->reason()) && now &&
                                    now->window() == window() && !isAncestorOf(now);
        if (leftForAnother) {
            for (QRadioButton* button : m_buttons)
                button->setFocusPolicy(Qt::ClickFocus);
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace personnel

#include "formkit/RecordBars.h"

#include "formkit/EditSession.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/Style.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr double kBarHeight = 300;
constexpr double kActionWidth = 1095;
constexpr double kMoveWidth = 345;
// The fixed dialog border on each side of the client area.
constexpr double kBorderTwips = 45;

QPushButton* actionButton(QWidget* bar, const QString& name, const QString& caption, double left)
{
    QPushButton* button = ui::button(bar, caption);
    button->setObjectName(name);
    button->setAutoDefault(false);
    ui::setGeometryTwips(button, left, 0, kActionWidth, kBarHeight);
    return button;
}

QPushButton* moveButton(QWidget* bar, const QString& name, QStyle::StandardPixmap picture, const QString& action,
                        double left)
{
    QPushButton* button = ui::pictureButton(bar, bar->style()->standardIcon(picture), action);
    button->setObjectName(name);
    button->setAutoDefault(false);
    ui::setGeometryTwips(button, left, 0, kMoveWidth, kBarHeight);
    return button;
}

} // namespace

RecordBars::RecordBars(QWidget* form, double width, double height, double statusK) : QWidget(form)
{
    setObjectName(QStringLiteral("recordBars"));
    ui::setGeometryTwips(this, 0, height - 2 * kBarHeight, width, 2 * kBarHeight);
    buildActionBar(width);
    buildNavigationStrip(width, statusK);
}

void RecordBars::buildActionBar(double width)
{
    auto* actionBar = new QWidget(this);
    actionBar->setObjectName(QStringLiteral("picButtons"));
    ui::setGeometryTwips(actionBar, 0, 0, width, kBarHeight);
    m_add = actionButton(actionBar, QStringLiteral("cmdAdd"), QStringLiteral("追加(&A)"), 290);
    m_edit = actionButton(actionBar, QStringLiteral("cmdEdit"), QStringLiteral("編集(&E)"), 1675);
    m_delete = actionButton(actionBar, QStringLiteral("cmdDelete"), QStringLiteral("削除(&D)"), 3060);
    m_close = actionButton(actionBar, QStringLiteral("cmdClose"), QStringLiteral("閉じる(&C)"), 4445);
    m_update = actionButton(actionBar, QStringLiteral("cmdUpdate"), QStringLiteral("更新(&U)"), 290);
    m_cancel = actionButton(actionBar, QStringLiteral("cmdCancel"), QStringLiteral("ｷｬﾝｾﾙ(&C)"), 1675);
}

void RecordBars::buildNavigationStrip(double width, double statusK)
{
    auto* moveBar = new QWidget(this);
    moveBar->setObjectName(QStringLiteral("picStatBox"));
    ui::setGeometryTwips(moveBar, 0, kBarHeight, width, kBarHeight);
    m_first = moveButton(moveBar, QStringLiteral("cmdFirst"), QStyle::SP_MediaSkipBackward,
                         QStringLiteral("最初のレコード"), 0);
    m_previous = moveButton(moveBar, QStringLiteral("cmdPrevious"), QStyle::SP_MediaSeekBackward,
                            QStringLiteral("前のレコード"), kMoveWidth);

    // The label takes the outer width (the client area and its border) less
    // the form's constant; the two last buttons follow it, the last one
    // overlapping the next one by 5 twips.
    const double statusWidth = width + 2 * kBorderTwips - statusK;
    m_status = new QLabel(moveBar);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    ui::describeData(m_status, QStringLiteral("レコード位置"));
    m_status->setFrameShape(QFrame::Box);
    ui::fillBackground(m_status, QColor(255, 224, 192));
    ui::setGeometryTwips(m_status, 2 * kMoveWidth, 0, statusWidth, 285);

    m_next = moveButton(moveBar, QStringLiteral("cmdNext"), QStyle::SP_MediaSeekForward, QStringLiteral("次のレコード"),
                        statusWidth + 700);
    m_last = moveButton(moveBar, QStringLiteral("cmdLast"), QStyle::SP_MediaSkipForward,
                        QStringLiteral("最後のレコード"), statusWidth + 700 + 340);
}

void RecordBars::showState(const RecordBarState& state)
{
    showComing(state);
    hideGoing(state);
}

// The buttons that come are shown and enabled before those that go are
// hidden: the focus on a button that goes stays at its place, on the one that
// takes it (更新 and 追加, ｷｬﾝｾﾙ and 編集), with no stop on the way.
void RecordBars::showComing(const RecordBarState& state)
{
    for (QPushButton* button : state.browseButtonsShown ? browseButtons() : inputButtons())
        button->show();
    m_add->setEnabled(state.addEnabled);
    m_edit->setEnabled(state.editEnabled);
    m_delete->setEnabled(state.deleteEnabled);
    for (QPushButton* button : {m_first, m_previous, m_next, m_last})
        button->setEnabled(state.movesEnabled);
}

void RecordBars::hideGoing(const RecordBarState& state)
{
    for (QPushButton* button : state.browseButtonsShown ? inputButtons() : browseButtons())
        button->hide();
}

QList<QPushButton*> RecordBars::browseButtons() const
{
    return {m_add, m_edit, m_delete, m_close};
}

QList<QPushButton*> RecordBars::inputButtons() const
{
    return {m_update, m_cancel};
}

void RecordBars::beginInput(const RecordBarState& state, QWidget* firstInput, const std::function<void()>& fill)
{
    if (firstInput)
        firstInput->setFocus(Qt::OtherFocusReason);
    if (fill)
        fill();
    showState(state);
}

void RecordBars::endInput(const RecordBarState& state, EditState ended)
{
    // 更新 or ｷｬﾝｾﾙ pressed by its access key takes the focus first, as a
    // click gives it, and so hands it on as the pressed button does.
    ui::focusButtonBeingPressed();
    showComing(state);
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus)) {
        QPushButton* begunBy = ended == EditState::Adding ? m_add : m_edit;
        for (QPushButton* button : {begunBy, m_add, m_edit, m_delete, m_close}) {
            if (button->isEnabled()) {
                button->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    hideGoing(state);
}

void RecordBars::showPosition(int position)
{
    m_status->setText(QStringLiteral("Record: %1").arg(position));
}

void RecordBars::tabLast()
{
    ui::tabLast({this});
}

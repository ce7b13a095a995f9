#include "platform/ui/Announce.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QTimer>
#include <QVersionNumber>
#include <QWidget>

namespace ui {

namespace {

// Marks the window's announcement widget, so the factory gives it its role.
constexpr char kAnnouncement[] = "ui_announcement";
// The text the announcement widget holds back while a change runs, and
// whether one runs (announceSettled).
constexpr char kHeldText[] = "ui_heldText";
constexpr char kHolding[] = "ui_holding";
// The timer that says the held-back text once a change has settled.
constexpr char kSettleTimer[] = "ui_settleTimer";

// A notification is said with the names and texts of what it sits in: its
// window's description would come with every announcement. To readers it sits
// in the application itself, whose name they do not say.
class AnnouncementAccessible : public QAccessibleWidget {
public:
    explicit AnnouncementAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Notification) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    }
};

QAccessibleInterface* announcementFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (className == QLatin1String("QWidget") && widget && widget->property(kAnnouncement).toBool())
        return new AnnouncementAccessible(widget);
    return nullptr;
}

QWidget* announcementOf(QWidget* window)
{
    for (QWidget* child : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->property(kAnnouncement).toBool())
            return child;
    }
    static const bool installed = (QAccessible::installFactory(announcementFactory), true);
    Q_UNUSED(installed);
    // Marked before it joins the window, where readers may first ask for it.
    auto* announcement = new QWidget;
    announcement->setProperty(kAnnouncement, true);
    announcement->setParent(window);
    announcement->setGeometry(0, 0, 0, 0);
    announcement->setFocusPolicy(Qt::NoFocus);
    return announcement;
}

// Runs its action after the next activation of the window it watches, or
// never when none comes before it expires.
class NextActivation : public QObject {
public:
    NextActivation(QWidget* window, std::function<void()> act) : QObject(window), m_act(std::move(act))
    {
        window->installEventFilter(this);
        QTimer::singleShot(kWaitMs, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate) {
            QTimer::singleShot(0, watched, m_act);
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

private:
    static constexpr int kWaitMs = 3000;
    std::function<void()> m_act;
};

void show(QWidget* announcement, const QString& text)
{
    // Readers speak a notification when it appears: it is hidden and shown
    // again for every announcement.
    announcement->hide();
    announcement->setAccessibleName(text);
    announcement->show();
}

// The window's settle timer, or nullptr before its first settled change.
QTimer* existingSettleTimer(QWidget* announcement)
{
    return announcement->findChild<QTimer*>(QLatin1String(kSettleTimer), Qt::FindDirectChildrenOnly);
}

// The timer that shows the text held back once a change has settled; one for
// each window, so that a later change starts it again.
QTimer* settleTimer(QWidget* announcement)
{
    if (QTimer* timer = existingSettleTimer(announcement))
        return timer;
    auto* timer = new QTimer(announcement);
    timer->setObjectName(QLatin1String(kSettleTimer));
    timer->setSingleShot(true);
    timer->setInterval(kSettleMs);
    QObject::connect(timer, &QTimer::timeout, announcement,
                     [announcement] { show(announcement, announcement->property(kHeldText).toString()); });
    return timer;
}

} // namespace

void whenActive(QWidget* window, std::function<void()> act)
{
    if (window->isActiveWindow())
        QTimer::singleShot(0, window, std::move(act));
    else
        new NextActivation(window, std::move(act));
}

void announce(QWidget* window, const QString& text)
{
    QWidget* announcement = announcementOf(window);
    if (announcement->property(kHolding).toBool()) {
        announcement->setProperty(kHeldText, text);
        return;
    }
    // What an earlier change holds back is older than this: said after it,
    // it would take its place, as both are the one widget's name.
    if (QTimer* timer = existingSettleTimer(announcement))
        timer->stop();
    show(announcement, text);
}

void announceSettled(QWidget* window, const std::function<void()>& change)
{
    QWidget* announcement = announcementOf(window);
    if (announcement->property(kHolding).toBool()) {
        change();
        return;
    }
    QTimer* timer = settleTimer(announcement);
    const QString waiting = timer->isActive() ? announcement->property(kHeldText).toString() : QString();
    announcement->setProperty(kHeldText, QString());
    announcement->setProperty(kHolding, true);
    change();
    announcement->setProperty(kHolding, false);
    if (!announcement->property(kHeldText).toString().isEmpty())
        timer->start();
    else
        announcement->setProperty(kHeldText, waiting);
}

bool readersLoseOwnChanges()
{
    static const bool lost = QLibraryInfo::version() < QVersionNumber(6, 5);
    return lost;
}

void announceOwnChange(QWidget* control, const QString& text)
{
    if (readersLoseOwnChanges())
        announce(control->window(), text);
}

} // namespace ui

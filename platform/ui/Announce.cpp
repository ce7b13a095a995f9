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
    // Readers speak a notification when it appears: it is hidden and shown
    // again for every announcement.
    announcement->hide();
    announcement->setAccessibleName(text);
    announcement->show();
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

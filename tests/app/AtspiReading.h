#pragma once
// Reading the program as a screen reader reads it: through AT-SPI (libatspi),
// from outside Qt, on the accessibility bus of a desktop; for the desktop
// tests of tests/app. A file that includes this includes <atspi/atspi.h>
// first: GLib's headers use names that Qt defines as macros.
#include <atspi/atspi.h>

#include "platform/ui/Accessible.h"
#include "tests/app/EveryForm.h"
#include "tests/support/UserInput.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <unistd.h>

namespace atspireading {

// libatspi dispatches its bus connection through GLib's default main context,
// which Qt's own event loop would iterate on the GUI thread while the reading
// thread uses the connection: Qt takes its event loop without GLib.
inline const bool kQtWithoutGlib = qputenv("QT_NO_GLIB", "1");

// Runs `job` on a thread of its own while the GUI thread runs its event loop:
// Qt's AT-SPI bridge answers on the GUI thread, so a call made from the GUI
// thread itself would wait for ever.
template <class Job> auto offTheGuiThread(Job job) -> decltype(job())
{
    std::optional<decltype(job())> result;
    QEventLoop loop;
    std::thread reader([&] {
        result = job();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    reader.join();
    return std::move(*result);
}

// Where an object sits in the accessible tree: the child indexes from the
// application down, the same in Qt's tree and in the one AT-SPI serves.
inline std::vector<int> treePath(QObject* object)
{
    std::vector<int> path;
    for (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
         iface && iface->role() != QAccessible::Application;) {
        QAccessibleInterface* parent = iface->parent();
        if (!parent)
            return {};
        path.insert(path.begin(), parent->indexOfChild(iface));
        iface = parent;
    }
    return path;
}

// A text without the line breaks that only lay it out (a caption set
// upright, a character a line, or a table's rows): names are compared so.
inline QString unbroken(QString text)
{
    return text.remove(u'\n');
}

inline QString fromUtf8(gchar* text)
{
    const QString s = QString::fromUtf8(text);
    g_free(text);
    return unbroken(s);
}

// What a screen reader gets of one object.
struct Heard {
    bool found = false;
    AtspiRole role = ATSPI_ROLE_INVALID;
    QString name;           // unbroken
    QString description;    // unbroken
    QStringList labelledBy; // unbroken, sorted
    bool hasRelations = false;
};

// The program's accessible tree as AT-SPI serves it; used on one thread at a time.
class Atspi {
public:
    Atspi()
    {
        static const int initialised = atspi_init();
        EXPECT_LE(initialised, 1) << "no accessibility bus";
    }

    // This process's application object; it registers shortly after start-up.
    AtspiAccessible* application()
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            AtspiAccessible* desktop = atspi_get_desktop(0);
            const int count = atspi_accessible_get_child_count(desktop, nullptr);
            for (int i = 0; i < count; ++i) {
                AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
                if (app && atspi_accessible_get_process_id(app, nullptr) == guint(getpid())) {
                    g_object_unref(desktop);
                    return app;
                }
                if (app)
                    g_object_unref(app);
            }
            g_object_unref(desktop);
            dispatch();
        }
        ADD_FAILURE() << "the program never appeared on the accessibility bus";
        return nullptr;
    }

    // The object at `path` below the application, or nullptr.
    AtspiAccessible* at(const std::vector<int>& path)
    {
        AtspiAccessible* object = application();
        for (int index : path) {
            if (!object)
                return nullptr;
            AtspiAccessible* child = atspi_accessible_get_child_at_index(object, index, nullptr);
            g_object_unref(object);
            object = child;
        }
        return object;
    }

    static Heard hear(AtspiAccessible* object)
    {
        Heard heard;
        if (!object)
            return heard;
        heard.found = true;
        heard.role = atspi_accessible_get_role(object, nullptr);
        heard.name = fromUtf8(atspi_accessible_get_name(object, nullptr));
        heard.description = fromUtf8(atspi_accessible_get_description(object, nullptr));
        GArray* relations = atspi_accessible_get_relation_set(object, nullptr);
        heard.hasRelations = relations && relations->len > 0;
        for (guint i = 0; relations && i < relations->len; ++i) {
            AtspiRelation* relation = g_array_index(relations, AtspiRelation*, i);
            if (atspi_relation_get_relation_type(relation) == ATSPI_RELATION_LABELLED_BY) {
                for (gint t = 0; t < atspi_relation_get_n_targets(relation); ++t) {
                    AtspiAccessible* caption = atspi_relation_get_target(relation, t);
                    heard.labelledBy << fromUtf8(atspi_accessible_get_name(caption, nullptr));
                    g_object_unref(caption);
                }
            }
            g_object_unref(relation);
        }
        if (relations)
            g_array_free(relations, TRUE);
        heard.labelledBy.sort();
        return heard;
    }

    // Whether the object is shown on the screen (its window and itself).
    static bool showing(AtspiAccessible* object)
    {
        AtspiStateSet* states = atspi_accessible_get_state_set(object);
        const bool shown = states && atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
        if (states)
            g_object_unref(states);
        return shown;
    }

    // Hands the events that have come in to their listeners.
    static void dispatch()
    {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

// What `read` makes of the object at each of `paths` (of nullptr where there
// is none), read off the GUI thread in one go, in order.
template <class Read>
auto readEach(const std::vector<std::vector<int>>& paths, Read read) -> std::vector<decltype(read(nullptr))>
{
    return offTheGuiThread([&] {
        Atspi atspi;
        std::vector<decltype(read(nullptr))> results;
        for (const std::vector<int>& path : paths) {
            AtspiAccessible* object = atspi.at(path);
            results.push_back(read(object));
            if (object)
                g_object_unref(object);
        }
        return results;
    });
}

// What a screen reader listening to name changes, focus and what appears
// hears, by the object the events came from.
class Events {
public:
    Events()
    {
        m_listener = atspi_event_listener_new(&Events::heard, this, nullptr);
        for (const char* event : kEvents)
            EXPECT_TRUE(atspi_event_listener_register(m_listener, event, nullptr)) << event;
    }
    ~Events()
    {
        for (const char* event : kEvents)
            atspi_event_listener_deregister(m_listener, event, nullptr);
        g_object_unref(m_listener);
        forget();
    }

    // Waits until a change of `object`'s name comes in; false if none came.
    bool awaitNameChange(AtspiAccessible* object)
    {
        return await([&] { return m_renamed.erase(object) > 0; });
    }

    // Waits until the caret of `object`'s text is told to have moved; false
    // if it was not.
    bool awaitCaretMove(AtspiAccessible* object)
    {
        return await([&] { return m_caretMoved.erase(object) > 0; });
    }

    // Waits until an object of that role takes the focus; a reference to it,
    // or nullptr if none did.
    AtspiAccessible* awaitFocus(AtspiRole role)
    {
        AtspiAccessible* focused = nullptr;
        await([&] {
            // A call hands on the events that came in meanwhile, which may add
            // to the list: no iterator over it outlives one.
            for (size_t i = 0; !focused && i < m_focused.size(); ++i) {
                if (atspi_accessible_get_role(m_focused[i], nullptr) == role)
                    focused = static_cast<AtspiAccessible*>(g_object_ref(m_focused[i]));
            }
            return focused != nullptr;
        });
        return focused;
    }

    // Waits until a notification that reads `text` appears; false if none did.
    bool awaitNotification(const QString& text)
    {
        return await([&] { return notifications().contains(text); });
    }

    // What the notifications that appeared so far read, in order.
    QStringList notifications()
    {
        QStringList texts;
        for (size_t i = 0; i < m_shown.size(); ++i) {
            if (atspi_accessible_get_role(m_shown[i], nullptr) == ATSPI_ROLE_NOTIFICATION)
                texts << fromUtf8(atspi_accessible_get_name(m_shown[i], nullptr));
        }
        return texts;
    }

    // Whether the object took the focus since the last forget.
    bool tookFocus(AtspiAccessible* object) const
    {
        return std::find(m_focused.begin(), m_focused.end(), object) != m_focused.end();
    }

    // The objects that took the focus so far, in order, as the screen reader
    // reads them now.
    std::vector<Heard> focused()
    {
        std::vector<Heard> heard;
        for (size_t i = 0; i < m_focused.size(); ++i)
            heard.push_back(Atspi::hear(m_focused[i]));
        return heard;
    }

    // How a screen reader meets `field` when it takes the focus, once that
    // came in and the events after it had a moment to come too.
    struct Meeting {
        bool focused = false;          // the field took the focus
        bool textEventsBefore = false; // its caret or text changed before that
        bool selectedBefore = false;   // its text selection changed before that
        bool selectedAfter = false;    // its text selection changed after that
        bool textChangedAfter = false; // its text changed after that
        QStringList focusedAfter;      // what took the focus after it
    };
    Meeting awaitFocusOf(AtspiAccessible* field)
    {
        Meeting meeting;
        size_t at = 0;
        meeting.focused = await([&] {
            for (; at < m_order.size(); ++at) {
                if (m_order[at].source == field && m_order[at].kind == Kind::Focus)
                    return true;
            }
            return false;
        });
        if (!meeting.focused)
            return meeting;
        const auto settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (std::chrono::steady_clock::now() < settled)
            Atspi::dispatch();
        for (size_t i = 0; i < m_order.size(); ++i) {
            const Event& event = m_order[i];
            if (event.source == field && event.kind == Kind::Selection)
                (i < at ? meeting.selectedBefore : meeting.selectedAfter) = true;
            if (i < at && event.source == field && event.kind != Kind::Focus && event.kind != Kind::Selection)
                meeting.textEventsBefore = true;
            if (i > at && event.source == field && event.kind == Kind::TextChange)
                meeting.textChangedAfter = true;
            if (i > at && event.kind == Kind::Focus && event.source != field)
                meeting.focusedAfter << Atspi::hear(event.source).name;
        }
        return meeting;
    }

    // Waits until no focus or text event has come in for half a second.
    void settle()
    {
        auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        for (size_t seen = m_order.size(); std::chrono::steady_clock::now() < quiet;) {
            Atspi::dispatch();
            if (m_order.size() != seen) {
                seen = m_order.size();
                quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
            }
        }
    }

    // Lets go of what came in so far.
    void forget()
    {
        Atspi::dispatch();
        m_renamed.clear();
        m_caretMoved.clear();
        for (std::vector<AtspiAccessible*>* kept : {&m_focused, &m_shown}) {
            for (AtspiAccessible* object : *kept)
                g_object_unref(object);
            kept->clear();
        }
        for (const Event& event : m_order)
            g_object_unref(event.source);
        m_order.clear();
    }

    template <class Condition> static bool await(Condition met, std::chrono::seconds limit = std::chrono::seconds(20))
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            Atspi::dispatch();
            if (met())
                return true;
        }
        return false;
    }

private:
    static constexpr const char* kEvents[] = {
        "object:property-change:accessible-name", "object:value-changed",    "object:state-changed:focused",
        "object:state-changed:showing",           "object:text-caret-moved", "object:text-changed",
        "object:text-selection-changed"};

    static void heard(AtspiEvent* event, void* self)
    {
        auto* events = static_cast<Events*>(self);
        const QByteArray type(event->type);
        if (type.startsWith("object:property-change:accessible-name"))
            events->m_renamed.insert(event->source);
        else if (type.startsWith("object:text-caret-moved"))
            events->m_caretMoved.insert(event->source);
        else if (type.startsWith("object:state-changed:focused") && event->detail1 == 1)
            events->m_focused.push_back(static_cast<AtspiAccessible*>(g_object_ref(event->source)));
        else if (type.startsWith("object:state-changed:showing") && event->detail1 == 1)
            events->m_shown.push_back(static_cast<AtspiAccessible*>(g_object_ref(event->source)));
        const std::optional<Kind> kind = kindOf(type, event->detail1);
        if (kind)
            events->m_order.push_back({static_cast<AtspiAccessible*>(g_object_ref(event->source)), *kind});
        g_boxed_free(ATSPI_TYPE_EVENT, event);
    }

    AtspiEventListener* m_listener;
    std::set<AtspiAccessible*> m_renamed;
    std::set<AtspiAccessible*> m_caretMoved;
    std::vector<AtspiAccessible*> m_focused;
    std::vector<AtspiAccessible*> m_shown;
    // The focus and text events in the order they came.
    enum class Kind { Focus, CaretMove, TextChange, Selection };
    struct Event {
        AtspiAccessible* source;
        Kind kind;
    };
    static std::optional<Kind> kindOf(const QByteArray& type, int detail1)
    {
        if (type.startsWith("object:state-changed:focused"))
            return detail1 == 1 ? std::optional(Kind::Focus) : std::nullopt;
        if (type.startsWith("object:text-caret-moved"))
            return Kind::CaretMove;
        if (type.startsWith("object:text-changed"))
            return Kind::TextChange;
        if (type.startsWith("object:text-selection-changed"))
            return Kind::Selection;
        return std::nullopt;
    }
    std::vector<Event> m_order;
};

// What a label shows: its text, as plain text, without the '&' of an access
// key when it captions a control; compared without line breaks (unbroken).
inline QString shownText(const QLabel* label)
{
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    }
    return unbroken(label->buddy() ? ui::accessibleCaption(text) : text);
}

// The every-form fixture on the accessibility bus: listens as a screen reader
// does and reads the objects it was given.
class ScreenReaderTest : public everyform::EveryFormTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kQtWithoutGlib);
        EveryFormTest::SetUp();
        ASSERT_FALSE(QByteArray(QAbstractEventDispatcher::instance()->metaObject()->className()).contains("Glib"));
    }

    void TearDown() override
    {
        offTheGuiThread([this] {
            for (AtspiAccessible* object : m_objects) {
                if (object)
                    g_object_unref(object);
            }
            m_events.reset();
            return true;
        });
        EveryFormTest::TearDown();
    }

    static void showAndWait(QWidget& window)
    {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Builds each form in its context, fills its lists, opens it as the
    // program opens a form (placed, with what it sets as it becomes the top
    // of the stack) and hands it to `check` once it is shown.
    void forEachShownForm(const std::function<void(const everyform::FormCase&, ui::Form&)>& check)
    {
        forEachForm([&](const everyform::FormCase& c, ui::Form& form) {
            if (c.fillLists)
                c.fillLists(form);
            QTimer::singleShot(0, &form, [&] {
                if (QTest::qWaitForWindowExposed(&form))
                    check(c, form);
                else
                    ADD_FAILURE() << c.name << " was not shown";
                form.reject();
            });
            form.exec();
        });
    }

    // Starts listening as a screen reader does, and finds the objects in the
    // tree AT-SPI serves. The program learns of a new listener in its own
    // time: a window of the test's own changes its name until it is heard.
    void listen(const std::vector<QObject*>& objects)
    {
        QLabel probe(QStringLiteral("0"));
        showAndWait(probe);
        std::vector<std::vector<int>> paths{treePath(&probe)};
        for (QObject* object : objects)
            paths.push_back(treePath(object));
        QTimer flip;
        QObject::connect(&flip, &QTimer::timeout, &probe,
                         [&probe] { probe.setText(QString::number(probe.text().toInt() + 1)); });
        flip.start(50);
        const bool heard = offTheGuiThread([&] {
            Atspi atspi;
            m_events = std::make_unique<Events>();
            for (const std::vector<int>& path : paths)
                m_objects.push_back(atspi.at(path));
            const bool heard = m_events->awaitNameChange(m_objects.front());
            m_events->forget();
            return heard;
        });
        ASSERT_TRUE(heard) << "the program sends no name changes";
    }

    // Whether a notification reading `text` appeared, as one that a screen
    // reader speaks whatever has the focus.
    bool notified(const QString& text)
    {
        return offTheGuiThread([&] { return m_events->awaitNotification(text); });
    }

    // What a screen reader hears of the i-th object given to listen.
    Heard hear(size_t i)
    {
        return offTheGuiThread([&] { return Atspi::hear(m_objects[i + 1]); });
    }

    // The name the i-th object given to listen announced it had changed to,
    // once that came in.
    QString announced(size_t i)
    {
        return offTheGuiThread([&] {
            AtspiAccessible* object = m_objects[i + 1];
            return m_events->awaitNameChange(object) ? Atspi::hear(object).name : QString();
        });
    }

    // Presses the key that chooses another entry, as the user does: an
    // arrow, or where the arrows leave the choice (a list's cell) the next
    // entry's first letter.
    static void chooseAnother(QComboBox* combo, bool byLetter = false)
    {
        const QPointer<QComboBox> choice(combo);
        const QString before = choice->currentText();
        choice->window()->activateWindow();
        ASSERT_TRUE(testsupport::waitUntilActive(choice->window()));
        ASSERT_TRUE(choice) << "the choice closed";
        choice->setFocus();
        const bool last = choice->currentIndex() + 1 >= choice->count();
        if (byLetter)
            QTest::keyClicks(choice, choice->itemText(choice->currentIndex() + (last ? -1 : 1)).left(1));
        else
            QTest::keyClick(choice, last ? Qt::Key_Up : Qt::Key_Down);
        // With the accessibility bridge on, Qt hands a key to the control only
        // once the bus has said no screen reader took it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !choice || choice->currentText() != before; }));
        ASSERT_TRUE(choice) << "the choice closed";
    }

    std::unique_ptr<Events> m_events;
    std::vector<AtspiAccessible*> m_objects; // the probe first
};

} // namespace atspireading

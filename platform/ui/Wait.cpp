#include "platform/ui/Wait.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <exception>
#include <memory>

namespace ui {

ProgressWindow::ProgressWindow(const WaitText& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(text.title);
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    // The window fits its lines as the progress line comes and goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* instruction = new QLabel(this);
    showInstruction(instruction, text.instruction);
    layout->addWidget(instruction);
    m_progressLine = new QLabel(this);
    m_progressLine->hide();
    layout->addWidget(m_progressLine);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, 0);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(text.title);
    layout->addWidget(m_bar);
    m_bar->setMinimumWidth(360);
}

void ProgressWindow::showProgress(const QString& line, int done, int count)
{
    showData(m_progressLine, line);
    m_progressLine->setVisible(!line.isEmpty());
    if (count > 0) {
        m_bar->setRange(0, count);
        m_bar->setValue(done);
    }
}

QString ProgressWindow::progressText() const
{
    return m_progressLine->text();
}

// Escape and the window's close do nothing: the window goes when the work
// has ended.
void ProgressWindow::reject() {}

void ProgressWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

namespace detail {

// What the work told last, kept on the program's thread for the progress
// window, which is made only once the wait has lasted: a window shown late
// shows at once where the work is.
class ProgressRelay : public QObject {
public:
    void tell(const QString& line, int done, int count)
    {
        m_line = line;
        m_done = done;
        m_count = count;
        m_told = true;
        if (m_window)
            m_window->showProgress(m_line, m_done, m_count);
    }

    void showIn(ProgressWindow* window)
    {
        m_window = window;
        if (m_told)
            window->showProgress(m_line, m_done, m_count);
    }

private:
    ProgressWindow* m_window = nullptr;
    QString m_line;
    int m_done = 0;
    int m_count = 0;
    bool m_told = false;
};

} // namespace detail

void WaitProgress::tell(const QString& line, int done, int count) const
{
    if (!m_relay)
        return;
    QMetaObject::invokeMethod(
        m_relay, [relay = m_relay, line, done, count] { relay->tell(line, done, count); }, Qt::QueuedConnection);
}

namespace {

int g_progressDelayMs = kProgressDelayMs;

bool isUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Drops the user's clicks, keys and window closes on every window but the
// progress window while the work runs: the windows behind are painted but
// not to be acted on, before the progress window is up as well as after.
class InputBlock : public QObject {
public:
    explicit InputBlock(const std::unique_ptr<ProgressWindow>& window) : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlock() override { qApp->removeEventFilter(this); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!event->spontaneous() || !isUserInput(*event) || inProgressWindow(watched))
            return false;
        // A key that presses a button or a menu entry goes to the toolkit's
        // shortcuts unless the key's override is accepted: accepted, it is a
        // plain key, which the block drops in turn.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    bool inProgressWindow(QObject* watched) const
    {
        if (!m_window)
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == m_window.get();
        return watched == m_window->windowHandle();
    }

    const std::unique_ptr<ProgressWindow>& m_window;
};

// The thread every wait's work runs in, started at the first wait and kept
// while the application lives: a thread started for each wait cost more
// than the whole work of a short list. The works run one after the other.
// The thread runs an event loop, so that the timers of what the works leave
// in it (the fonts' caches) still tidy up after them.
class WorkerThread : public QObject {
public:
    static WorkerThread& instance()
    {
        static QPointer<WorkerThread> worker;
        if (!worker)
            worker = new WorkerThread(qApp);
        return *worker;
    }

    ~WorkerThread() override
    {
        m_thread.quit();
        m_thread.wait();
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    void run(std::function<void()> work)
    {
        QMetaObject::invokeMethod(&m_inThread, std::move(work), Qt::QueuedConnection);
    }

private:
    explicit WorkerThread(QObject* parent) : QObject(parent)
    {
        m_thread.setObjectName(QStringLiteral("wait worker"));
        m_inThread.moveToThread(&m_thread);
        m_thread.start();
    }

    QThread m_thread;
    QObject m_inThread; // what the works are posted to
};

// Waits that follow one another in the handling of one click (a list read,
// then the form it opens read in turn), or that run inside another, are one
// wait to the user: the later ones count towards the progress window's delay
// from the first one's start. The program's thread going back to its event
// loop between two waits (the user answering a question, or the click being
// handled) starts a new chain.
class WaitChain {
public:
    // A wait starts: how much longer it waits before its progress window shows.
    int delayFor(int delayMs)
    {
        if (m_running == 0 && !m_followable)
            m_start.start();
        ++m_running;
        return int(std::max<qint64>(0, delayMs - m_start.elapsed()));
    }

    bool running() const { return m_running > 0; }

    // A wait ended: the next one follows it until the event loop runs.
    void ended()
    {
        --m_running;
        m_followable = true;
        const quint64 end = ++m_ends;
        QMetaObject::invokeMethod(
            qApp,
            [this, end] {
                if (end == m_ends)
                    m_followable = false;
            },
            Qt::QueuedConnection);
    }

private:
    QElapsedTimer m_start;
    int m_running = 0;
    bool m_followable = false;
    quint64 m_ends = 0;
};

WaitChain& waitChain()
{
    static WaitChain chain;
    return chain;
}

QWidget* ownerWindow(QWidget* owner)
{
    if (owner)
        return owner->window();
    if (QWidget* top = topForm())
        return top;
    return mainWindow();
}

} // namespace

bool waitRunning()
{
    return waitChain().running();
}

void setProgressDelay(int ms)
{
    g_progressDelayMs = ms < 0 ? kProgressDelayMs : ms;
}

void detail::runWork(QWidget* owner, const WaitText& text, InputMeanwhile input,
                     const std::function<void(const WaitProgress&)>& work)
{
    BusyCursor busy;
    QWidget* window = ownerWindow(owner);
    const QPointer<QWidget> control = window ? window->focusWidget() : nullptr;
    std::unique_ptr<ProgressWindow> progressWindow;
    InputBlock block(progressWindow);
    ProgressRelay relay;

    // The progress window is made only when the delay has passed: most waits
    // end long before.
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, [&] {
        progressWindow = std::make_unique<ProgressWindow>(text, window);
        relay.showIn(progressWindow.get());
        progressWindow->show();
    });
    WaitChain& chain = waitChain();
    delay.start(chain.delayFor(g_progressDelayMs));

    std::exception_ptr failure;
    QEventLoop loop;
    bool ended = false;
    WorkerThread::instance().run([&] {
        try {
            work(WaitProgress(&relay));
        } catch (...) {
            failure = std::current_exception();
        }
        // The delay stops with the work, also when this wait's loop must
        // wait for a wait started inside it to end.
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                delay.stop();
                ended = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    // A look-up leaves the user's clicks and keys queued, in their order, for
    // after the work: those typed before its progress window showed would be
    // dropped by the block if the window's loop took them.
    if (input == InputMeanwhile::Kept) {
        while (!ended)
            loop.processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    if (!ended)
        loop.exec();
    chain.ended();
    // Messages the work posted to the window come no more.
    QCoreApplication::removePostedEvents(&relay);
    if (progressWindow) {
        progressWindow->hide();
        returnKeyboard(window, control);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui

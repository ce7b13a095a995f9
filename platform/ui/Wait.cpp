#include "platform/ui/Wait.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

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

void WaitProgress::tell(const QString& line, int done, int count) const
{
    if (!m_window)
        return;
    QMetaObject::invokeMethod(
        m_window.data(),
        [window = m_window, line, done, count] {
            if (window)
                window->showProgress(line, done, count);
        },
        Qt::QueuedConnection);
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
    explicit InputBlock(ProgressWindow* window) : m_window(window) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        return event->spontaneous() && isUserInput(*event) && !inProgressWindow(watched);
    }

private:
    bool inProgressWindow(QObject* watched) const
    {
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == m_window;
        return watched == m_window->windowHandle();
    }

    ProgressWindow* m_window;
};

QWidget* ownerWindow(QWidget* owner)
{
    if (owner)
        return owner->window();
    if (QWidget* top = topForm())
        return top;
    return mainWindow();
}

} // namespace

void setProgressDelay(int ms)
{
    g_progressDelayMs = ms < 0 ? kProgressDelayMs : ms;
}

void detail::runWork(QWidget* owner, const WaitText& text, const std::function<void(const WaitProgress&)>& work)
{
    BusyCursor busy;
    QWidget* window = ownerWindow(owner);
    const QPointer<QWidget> control = window ? window->focusWidget() : nullptr;
    ProgressWindow progressWindow(text, window);
    InputBlock block(&progressWindow);

    std::exception_ptr failure;
    const WaitProgress progress(&progressWindow);
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer delay;
    delay.setSingleShot(true);
    QObject::connect(&delay, &QTimer::timeout, &progressWindow, &QWidget::show);
    worker->start();
    delay.start(g_progressDelayMs);
    loop.exec();
    worker->wait();
    // Messages the work posted to the window come no more.
    QCoreApplication::removePostedEvents(&progressWindow);
    if (progressWindow.isVisible()) {
        progressWindow.hide();
        returnKeyboard(window, control);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ui

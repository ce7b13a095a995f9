#include "company/IndexProgressWindow.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <memory>

IndexProgressWindow::IndexProgressWindow(int count, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_count(count)
{
    setWindowTitle(QStringLiteral("索引の作成"));
    auto* layout = new QVBoxLayout(this);
    auto* instruction = new QLabel(this);
    ui::showInstruction(instruction,
                        QStringLiteral("評価データのファイルに索引を追加しています。しばらくお待ちください。"));
    layout->addWidget(instruction);
    m_progressLine = new QLabel(this);
    layout->addWidget(m_progressLine);
    m_bar = new QProgressBar(this);
    m_bar->setRange(0, count);
    m_bar->setTextVisible(false);
    m_bar->setAccessibleName(windowTitle());
    layout->addWidget(m_bar);
    showProgress(1);
    setFixedSize(sizeHint());
}

void IndexProgressWindow::showProgress(int index)
{
    ui::showData(m_progressLine, QStringLiteral("索引を作成しています… %1 / %2").arg(index).arg(m_count));
    m_bar->setValue(index - 1);
}

QString IndexProgressWindow::progressText() const
{
    return m_progressLine->text();
}

void IndexProgressWindow::run(QWidget* opener, int count,
                              const std::function<void(const company::IndexProgress&)>& build)
{
    IndexProgressWindow window(count, opener);
    std::exception_ptr failure;
    // The worker tells the window through its event queue; the window outlives
    // the worker, which is waited for before the window goes.
    const company::IndexProgress progress = [&window](int index, int) {
        QMetaObject::invokeMethod(
            &window, [&window, index] { window.showProgress(index); }, Qt::QueuedConnection);
    };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            build(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    connect(worker.get(), &QThread::finished, &window, &IndexProgressWindow::finish);
    worker->start();
    ui::showModal(window, opener);
    worker->wait();
    if (failure)
        std::rethrow_exception(failure);
}

void IndexProgressWindow::finish()
{
    m_finished = true;
    accept();
}

// Escape and the window's close do nothing while the building runs.
void IndexProgressWindow::reject()
{
    if (m_finished)
        QDialog::reject();
}

void IndexProgressWindow::closeEvent(QCloseEvent* event)
{
    if (m_finished)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

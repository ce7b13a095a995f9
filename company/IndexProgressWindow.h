#pragma once
// The window that stands over the company choice while the evaluation file's
// missing indexes are made: what is being done and how far it is
// ("索引を作成しています… 3 / 15"). The building runs in a worker thread, so
// that every window stays painted; the window is modal and cannot be closed,
// so the user does nothing else until the building has ended.

#include "company/IndexBuilding.h"

#include <QDialog>

class QLabel;
class QProgressBar;

class IndexProgressWindow : public QDialog {
    Q_OBJECT
public:
    IndexProgressWindow(int count, QWidget* parent = nullptr);

    // Shows that index `index` (from 1) of the window's count is being made.
    void showProgress(int index);
    QString progressText() const;

    // Runs `build` in a worker thread with the window modal over `opener`,
    // showing the progress it tells; returns when the building has ended and
    // rethrows what it threw.
    static void run(QWidget* opener, int count, const std::function<void(const company::IndexProgress&)>& build);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void finish();

    int m_count;
    bool m_finished = false;
    QLabel* m_progressLine;
    QProgressBar* m_bar;
};

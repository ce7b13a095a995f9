#pragma once
// Work the user waits for (a list's fill, an export, the index building), run
// in a worker thread while the program's thread keeps every window painted:
// the hourglass shows at once, the user's clicks and keys on the windows are
// dropped until the work has ended, and a wait that lasts past
// kProgressDelayMs shows a modal progress window over the owner, with what is
// being done and, when the work tells it, how far it is. The window cannot
// be closed: the work ends whole or fails whole (a fill runs in one
// transaction), never half-way at the user's word.
//
// Waits that follow one another within the handling of one click, before the
// program's thread goes back to its event loop, or that run inside another
// wait, count the delay from the first one's start: the user, who waits for
// them all, sees the progress window once the whole has lasted the delay.
// The works run one after the other in one thread kept for the purpose.
//
// The work must not touch a widget, show a message or use anything else of
// the program's thread; the program's thread does nothing but paint and wait
// meanwhile, so the work may use the company's one connection, which no
// window reads while it paints (lists show snapshots of their rows).
//
//     const db::Recordset rows = ui::runInWorker(this, kWait, [&] { return store.rows(); });

#include <QDialog>

#include <functional>
#include <optional>
#include <type_traits>

class QLabel;
class QProgressBar;

namespace ui {

// How long a wait goes on before its progress window shows.
constexpr int kProgressDelayMs = 1000;
// Tests that look at the window of a short wait shorten the delay; a negative
// one restores kProgressDelayMs.
void setProgressDelay(int ms);

// What the progress window says: its title and the line of what is being
// done ("…を作成しています。しばらくお待ちください。").
struct WaitText {
    QString title;
    QString instruction;
};

// The modal window of a wait that lasts. Its bar runs to and fro until the
// work tells how far it is.
class ProgressWindow : public QDialog {
    Q_OBJECT
public:
    ProgressWindow(const WaitText& text, QWidget* parent = nullptr);

    // Shows `line` under the instruction (a screen reader hears it) and, with
    // a count, the bar at `done` of `count`.
    void showProgress(const QString& line, int done = 0, int count = 0);
    QString progressText() const;

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* m_progressLine;
    QProgressBar* m_bar;
};

namespace detail {
class ProgressRelay;
}

// What the work tells the progress window, from its own thread.
class WaitProgress {
public:
    explicit WaitProgress(detail::ProgressRelay* relay = nullptr) : m_relay(relay) {}
    // ProgressWindow::showProgress, on the window's thread, once the window
    // is up.
    void tell(const QString& line, int done = 0, int count = 0) const;

private:
    detail::ProgressRelay* m_relay;
};

// What becomes of the user's clicks and keys while a wait's work runs.
enum class InputMeanwhile {
    Dropped,
    // Left for after the work, in their order, as for work on the program's
    // thread: the keys go to the window they were typed in, those typed
    // once a progress window showed to that window, which takes none.
    Kept,
};

namespace detail {
void runWork(QWidget* owner, const WaitText& text, InputMeanwhile input,
             const std::function<void(const WaitProgress&)>& work);
}

// Runs `work` in a worker thread as above, over `owner` (by default the form
// on top); returns what it returned when it has ended, rethrowing what it
// threw. The work takes the WaitProgress to tell its progress, or nothing.
template <typename Work>
auto runInWorker(QWidget* owner, const WaitText& text, InputMeanwhile input,
                 Work&& work) requires std::is_invocable_v<Work> || std::is_invocable_v<Work, const WaitProgress&>
{
    const auto call = [&work](const WaitProgress& progress) {
        if constexpr (std::is_invocable_v<Work, const WaitProgress&>)
            return work(progress);
        else
            return work();
    };
    using Result = decltype(call(std::declval<const WaitProgress&>()));
    if constexpr (std::is_void_v<Result>) {
        detail::runWork(owner, text, input, call);
    } else {
        std::optional<Result> result;
        detail::runWork(owner, text, input, [&](const WaitProgress& p) { result.emplace(call(p)); });
        return std::move(*result);
    }
}

// The same, dropping what the user clicks and types while the work runs.
template <typename Work>
auto runInWorker(QWidget* owner, const WaitText& text,
                 Work&& work) requires std::is_invocable_v<Work> || std::is_invocable_v<Work, const WaitProgress&>
{
    return runInWorker(owner, text, InputMeanwhile::Dropped, std::forward<Work>(work));
}

// Whether a wait's work is running, the program's thread waiting for it.
bool waitRunning();

// The waits of the program's kinds of work.
inline const WaitText kListWait{QStringLiteral("一覧表の作成"),
                                QStringLiteral("一覧表を作成しています。しばらくお待ちください。")};
inline const WaitText kExportWait{QStringLiteral("データの書き出し"),
                                  QStringLiteral("データを書き出しています。しばらくお待ちください。")};
inline const WaitText kWorkWait{QStringLiteral("処理中"), QStringLiteral("処理しています。しばらくお待ちください。")};
// The writing of a record or master entry the user saves.
inline const WaitText kSavingWait{QStringLiteral("データの更新"),
                                  QStringLiteral("データを書き込んでいます。しばらくお待ちください。")};
// The reading of a form that shows a company's data as it opens: the form is
// built and shown once its data is read, the window it opens from painted
// behind the wait.
inline const WaitText kReadingWait{QStringLiteral("データの読み込み"),
                                   QStringLiteral("データを読み込んでいます。しばらくお待ちください。")};

// A look-up the program makes as the user moves on through a form (the
// check of a code or a date as its field is left), run as `runInWorker`
// under kWorkWait. What the user typed on meanwhile, often already on its
// way as the field is left, is not dropped but handled once the look-up has
// ended, in the field the check leaves the keyboard in, also when the look-up
// lasts until its progress window shows (a file another program holds); the
// keys typed once that window is up go to it, and it takes none.
template <typename Work> auto runLookUp(QWidget* owner, Work&& work) requires std::is_invocable_v<Work>
{
    return runInWorker(owner, kWorkWait, InputMeanwhile::Kept, std::forward<Work>(work));
}

} // namespace ui

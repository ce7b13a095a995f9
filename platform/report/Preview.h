#pragma once
// Showing a report: a modal print preview from which the user prints or saves
// a PDF, and saving a PDF without showing anything.

#include "platform/report/Document.h"
#include "platform/report/Render.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QPushButton;

namespace report {

class PageView;

// Writes the pages as a PDF file, whole or not at all: an owner-only file
// that replaces an earlier one under the name only once it is complete. False,
// with the reason in *error, when the file cannot be written (its cause, such
// as a full disk, and the folder); an earlier file is then left as it was.
// `progress` hears of each page painted. It may run on any thread when the
// pages paint on any thread (Pages::paintOnAnyThread).
bool savePdf(const Pages& pages, const QString& path, QString* error = nullptr, const PageProgress& progress = {});
// The same for the pages of `order` alone, in its order.
bool savePdf(const Pages& pages, const PageOrder& order, const QString& path, QString* error = nullptr,
             const PageProgress& progress = {});
// The same for a document, laid out first. False, with the reason in *error,
// also when the document is not valid.
bool savePdf(const Document& document, const QString& path, QString* error = nullptr);

// Shows the document in a modal preview over `parent` and returns when the
// user closes it. Throws ReportError when the document is not valid.
void preview(const Document& document, QWidget* parent = nullptr);

// The folder "PDF保存" and printing to a PDF file propose: the folder a PDF
// was saved to last in this run of the program, else the provider's answer
// (the open company's folder), or the home folder when it has none. Setting
// the provider forgets the folder saved to last.
void setPdfFolderProvider(std::function<QString()> provider);

// Asks where to save a PDF, starting at `proposed`; "" when the user cancels.
// Tests replace the file dialog (an empty chooser restores it).
using PdfPathChooser = std::function<QString(QWidget* parent, const QString& proposed)>;
void setPdfPathChooser(PdfPathChooser chooser);

// Whether the print system offers a printer (QPrinterInfo), which 印刷 tells
// the user of when it does not. Tests set the answer (an empty function asks
// the print system again).
void setPrintersInstalled(std::function<bool()> installed);

// Tests only: while a hook is set, preview() checks the document and hands
// it to the hook instead of showing a window.
using PreviewHook = std::function<void(const Document&)>;
void setPreviewHook(PreviewHook hook);

// Sets a hook for its lifetime and removes it afterwards.
class ScopedPreviewHook {
public:
    explicit ScopedPreviewHook(PreviewHook hook) { setPreviewHook(std::move(hook)); }
    ~ScopedPreviewHook() { setPreviewHook({}); }
    ScopedPreviewHook(const ScopedPreviewHook&) = delete;
    ScopedPreviewHook& operator=(const ScopedPreviewHook&) = delete;
};

// The preview window: the pages; the buttons "印刷", "PDF保存", "拡大",
// "縮小", the page buttons "先頭", "前へ", "次へ", "最後" with "n / N" between
// them, the zoom shown in per cent, "閉じる"; under the pages, the path of the
// PDF saved last. The document is laid out once, when the window opens; only
// the pages in sight are painted, and printing and saving paint the same
// pages. Printing prints the pages the print dialog chose (every page, the
// pages from one to another, or the page shown), as many copies as it says,
// collated or not, the last page first if asked; a printer that makes copies
// itself makes them. Printing to a PDF file saves it as "PDF保存" does (with
// ".pdf" added to a name typed without it); when the print system has no
// printer, 印刷 says so before its dialog, which offers the file alone. Printing and
// saving paint every page in a worker while the window stays painted, under
// the hourglass and, after a second, a progress window that tells the page
// ("ページ 120 / 4000"); see ui::runInWorker.
//
// For screen readers the page view, which has the first focus, is named by
// the report's title, the page and the zoom ("異動事由 2 / 6 105%"), and each
// change is announced ("2 / 6", "105%", "PDFを保存しました: …"), whether the
// page view or the button pressed has the focus.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document& document, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int pageCount() const;
    int currentPage() const; // from 1

private:
    void print();
    QPrinter& printer();
    void proposeOutputFile(QPrinter& printer);
    void saveAsPdf(const PageOrder& order);
    void saveToChosen(const QString& chosen, const PageOrder& order);
    void saveTo(const QString& path, const PageOrder& order);
    QString proposedPdfPath() const;
    void reportFailure(const QString& title, const QString& text);
    void showPage(int page);      // from 1
    QString positionText() const; // "n / N"
    QString zoomText() const;     // "105%"
    void showPosition();
    void moveFocusOffDisabled();

    const Document& m_document;
    std::unique_ptr<Pages> m_pages;
    std::unique_ptr<QPrinter> m_printer; // made at the first print
    QString m_proposedOutput;            // the file printing to a file proposed last
    PageView* m_view = nullptr;
    QLabel* m_page = nullptr;  // "n / N"
    QLabel* m_zoom = nullptr;  // "100%"
    QLabel* m_saved = nullptr; // where the last PDF went
    QPushButton* m_first = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
    int m_shownPage = 0; // the page the position shows; 0 before the first
};

} // namespace report

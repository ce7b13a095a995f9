#pragma once
// Showing a report: a modal print preview from which the user prints or saves
// a PDF, and saving a PDF without showing anything.

#include "platform/report/Document.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPrinter;
class QPrintPreviewWidget;

namespace report {

// Writes the document as a PDF file. False, with the reason in *error, when
// the document is not valid or the file cannot be written.
bool savePdf(const Document& document, const QString& path, QString* error = nullptr);

// Shows the document in a modal preview over `parent` and returns when the
// user closes it. Throws ReportError when the document is not valid.
void preview(const Document& document, QWidget* parent = nullptr);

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

// The preview window: the pages, and the buttons "印刷", "PDF保存", "拡大",
// "縮小" and "閉じる".
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Document& document, QWidget* parent = nullptr);
    ~PreviewDialog() override;

    int pageCount() const;

private:
    void paintPages(QPrinter* printer);
    void print();
    void saveAsPdf();
    void reportFailure(const QString& text);

    const Document& m_document;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QString m_failure; // why the last painting onto the printer failed
};

} // namespace report

#include "platform/report/Preview.h"

#include "platform/base/FileNames.h"
#include "platform/report/Render.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace report {

namespace {

PreviewHook& previewHook()
{
    static PreviewHook hook;
    return hook;
}

// The preview window's client area, 11880 by 8595 twips at 15 twips a pixel.
constexpr int kPreviewWidth = 792;
constexpr int kPreviewHeight = 573;

QString windowTitleOf(const Document& document)
{
    return document.title().isEmpty() ? QStringLiteral("印刷プレビュー") : document.title();
}

// A file name made of the title, without the characters a file name cannot hold.
QString defaultPdfName(const Document& document)
{
    const QString name =
        filenames::safeName(document.title().isEmpty() ? document.layout().name : document.title());
    return (name.isEmpty() ? QStringLiteral("report") : name) + QStringLiteral(".pdf");
}

QPushButton* addButton(QHBoxLayout* row, const QString& caption)
{
    QPushButton* button = ui::button(nullptr, caption);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

// Throws ReportError when a field is unbound or the bands do not fit a page.
void checkPrintable(const Document& document)
{
    document.validate();
    paginate(document.layout(), document.rows().recordCount());
}

} // namespace

bool savePdf(const Document& document, const QString& path, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    try {
        checkPrintable(document);
    } catch (const ReportError& e) {
        return fail(e.description());
    }
    const QString unwritable = QStringLiteral("PDFファイルを書き込めません。(%1)").arg(path);
    try {
        QPdfWriter writer(path);
        writer.setTitle(document.title());
        writer.setCreator(QCoreApplication::applicationName());
        render(document, writer);
    } catch (const ReportError& e) {
        return fail(unwritable + QLatin1Char('\n') + e.description());
    }
    if (QFileInfo(path).size() <= 0)
        return fail(unwritable);
    return true;
}

void setPreviewHook(PreviewHook hook)
{
    previewHook() = std::move(hook);
}

void preview(const Document& document, QWidget* parent)
{
    checkPrintable(document);
    if (previewHook()) {
        previewHook()(document);
        return;
    }
    PreviewDialog dialog(document, parent);
    ui::showModal(dialog, parent);
}

PreviewDialog::PreviewDialog(const Document& document, QWidget* parent)
    : QDialog(parent)
    , m_document(document)
    , m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(windowTitleOf(document));
    setModal(true);
    m_printer->setDocName(windowTitleOf(document));
    m_printer->setPageLayout(document.layout().pageLayout());

    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = addButton(buttons, QStringLiteral("印刷"));
    QPushButton* pdfButton = addButton(buttons, QStringLiteral("PDF保存"));
    QPushButton* zoomInButton = addButton(buttons, QStringLiteral("拡大"));
    QPushButton* zoomOutButton = addButton(buttons, QStringLiteral("縮小"));
    buttons->addStretch();
    QPushButton* closeButton = addButton(buttons, QStringLiteral("閉じる"));

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setAccessibleName(QStringLiteral("プレビュー"));
    m_view->setZoomMode(QPrintPreviewWidget::FitToWidth);
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, &PreviewDialog::paintPages);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    resize(kPreviewWidth, kPreviewHeight);

    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &PreviewDialog::saveAsPdf);
    connect(zoomInButton, &QPushButton::clicked, m_view, [this] { m_view->zoomIn(); });
    connect(zoomOutButton, &QPushButton::clicked, m_view, [this] { m_view->zoomOut(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_view->updatePreview();
}

PreviewDialog::~PreviewDialog() = default;

int PreviewDialog::pageCount() const
{
    return m_view->pageCount();
}

void PreviewDialog::paintPages(QPrinter* printer)
{
    try {
        report::render(m_document, *printer);
    } catch (const ReportError& e) {
        m_failure = e.description();
    }
}

void PreviewDialog::print()
{
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_failure.clear();
    m_view->print();
    if (!m_failure.isEmpty())
        reportFailure(m_failure);
}

void PreviewDialog::saveAsPdf()
{
    const QString start = QDir(QCoreApplication::applicationDirPath()).filePath(defaultPdfName(m_document));
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("PDF保存"), start,
                                                QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QString error;
    if (!savePdf(m_document, path, &error))
        reportFailure(error);
}

void PreviewDialog::reportFailure(const QString& text)
{
    ui::message(text, QString(), ui::Icon::None, ui::Buttons::Ok, this);
}

} // namespace report


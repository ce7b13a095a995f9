#include "platform/report/Preview.h"

#include "platform/base/FileNames.h"
#include "platform/base/SavedFile.h"
#include "platform/report/PageView.h"
#include "platform/report/PrintSystem.h"
#include "platform/report/Render.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace report {

namespace {

PreviewHook& previewHook()
{
    static PreviewHook hook;
    return hook;
}

std::function<QString()>& pdfFolderProvider()
{
    static std::function<QString()> provider;
    return provider;
}

PdfPathChooser& pdfPathChooser()
{
    static PdfPathChooser chooser;
    return chooser;
}

std::function<bool()>& printersInstalledCheck()
{
    static std::function<bool()> check;
    return check;
}

bool printersInstalled()
{
    return printersInstalledCheck() ? printersInstalledCheck()() : !QPrinterInfo::availablePrinters().isEmpty();
}

// The folder a PDF was saved to last, by "PDF保存" or by printing to a file,
// in any preview since the folder provider was set.
QString& lastPdfFolder()
{
    static QString folder;
    return folder;
}

QString pdfFolder()
{
    if (!lastPdfFolder().isEmpty() && QFileInfo(lastPdfFolder()).isDir())
        return lastPdfFolder();
    const QString folder = pdfFolderProvider() ? pdfFolderProvider()() : QString();
    return folder.isEmpty() ? QDir::homePath() : folder;
}

const QString kPdfSuffix = QStringLiteral("pdf");

// The desktop's own file dialog (GNOME's or KDE's, where the toolkit has
// their theme) rather than the toolkit's: the toolkit's builds its widgets
// as it is made, and a desktop's has none in the program.
bool isDesktopDialog(const QFileDialog& dialog)
{
    return dialog.findChild<QWidget*>() == nullptr;
}

// The toolkit's dialog adds ".pdf" to a name typed without a suffix before
// it asks whether an existing file may be replaced, so that it asks of the
// file that would be replaced. A desktop's dialog asks only of the name
// typed, and the toolkit would add the suffix after it had asked: there the
// name comes back as typed, and the program adds the suffix and asks.
QString choosePdfPath(QWidget* parent, const QString& proposed)
{
    if (pdfPathChooser())
        return pdfPathChooser()(parent, proposed);
    const ui::KeyboardReturn keyboardBack(parent);
    QFileDialog dialog(parent, QStringLiteral("PDF保存"), QFileInfo(proposed).path(), QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    if (!isDesktopDialog(dialog))
        dialog.setDefaultSuffix(kPdfSuffix);
    dialog.selectFile(proposed);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// The name a chosen file is saved under: with ".pdf" unless it ends so.
QString pdfFileName(const QString& chosen)
{
    const QString suffix = QLatin1Char('.') + kPdfSuffix;
    return chosen.endsWith(suffix, Qt::CaseInsensitive) ? chosen : chosen + suffix;
}

// The dialog's choice of 奇数/偶数 pages, in the order it offers them: all,
// odd, even. The toolkit hands it to the print system alone, which counts
// the pages it is handed rather than their numbers (and the toolkit, to
// make up for a range starting on an even page, swaps the two for a
// program that paints the range forward); the program picks the pages
// itself instead, by their numbers.
PageSet pageSetChosen(const QPrintDialog& dialog)
{
    const auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
    if (!combo || !combo->isEnabled() || combo->count() != 3)
        return PageSet::All;
    static const PageSet offered[] = {PageSet::All, PageSet::Odd, PageSet::Even};
    return combo->currentIndex() >= 0 ? offered[combo->currentIndex()] : PageSet::All;
}

// The toolkit's print dialog adds printing to a file, the last of its
// printers, only as it is shown, and by then has set the printer to the
// print system's default or the printer chosen last, even where the last
// print went to a file: it opens on the file then, as it opens on the
// printer chosen last, so that Enter prints where the last print went.
class OpeningOnTheFile : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            auto* printers = watched->findChild<QComboBox*>(QStringLiteral("printers"));
            if (printers && printers->count() > 0)
                printers->setCurrentIndex(printers->count() - 1);
        }
        return false;
    }
};

// The toolkit's button that picks the file to print to shows "..." alone,
// which is all a screen reader would say of it: it is named by what it does.
void nameFileButton(QPrintDialog& dialog)
{
    if (auto* browse = dialog.findChild<QAbstractButton*>(QStringLiteral("fileBrowser")))
        browse->setAccessibleName(QStringLiteral("出力ファイルの選択"));
}

// The print dialog, over `parent`, offering every page of `count` by its
// number, and the page shown: the pages' set the user chose, or nothing
// when the user cancelled it.
std::optional<PageSet> printerChosen(QPrinter& printer, int count, QWidget* parent)
{
    const ui::KeyboardReturn keyboardBack(parent);
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    QPrintDialog dialog(&printer, parent);
    OpeningOnTheFile openingOnTheFile;
    if (toFile)
        dialog.installEventFilter(&openingOnTheFile);
    dialog.setWindowTitle(QStringLiteral("印刷"));
    nameFileButton(dialog);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    dialog.setMinMax(1, count);
    // The range starts as the whole document until the user chose one.
    if (printer.printRange() != QPrinter::PageRange)
        dialog.setFromTo(1, count);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return pageSetChosen(dialog);
}

// What the user chose in the print dialog, `current` being the page shown
// (from 1): the range of 先頭のページ to 末尾のページ, or each page and range
// typed in "Pages" (2,4-5), of which `set` takes the odd or even pages; the
// page shown is taken whatever its number. A printer that makes copies
// itself (a printer of the print system, not a PDF file) is left to make
// them; each copy is painted otherwise.
PageChoice choiceOf(const QPrinter& printer, int current, PageSet set)
{
    PageChoice choice; // every page
    if (printer.printRange() == QPrinter::PageRange)
        choice.pages = printer.pageRanges();
    if (printer.printRange() == QPrinter::CurrentPage)
        choice.pages.addPage(current);
    else
        choice.set = set;
    choice.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    choice.collate = printer.collateCopies();
    choice.lastFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return choice;
}

// The preview window's client area, 11880 by 8595 twips at 15 twips a pixel.
constexpr int kPreviewWidth = 792;
constexpr int kPreviewHeight = 573;

QString windowTitleOf(const Document& document)
{
    return document.title().isEmpty() ? QStringLiteral("印刷プレビュー") : document.title();
}

// The name of a print job in the print queue: the document's file name, as
// its PDF is proposed, so that lists that share a title (the check lists, the
// evaluator error views) are told apart there too.
QString jobNameOf(const Document& document)
{
    return document.fileName().isEmpty() ? windowTitleOf(document) : document.fileName();
}

// A file name made of the document's (its title, unless the run named it
// otherwise), without the characters a file name cannot hold.
QString defaultPdfName(const Document& document)
{
    const QString name =
        filenames::safeName(document.fileName().isEmpty() ? document.layout().name : document.fileName());
    return (name.isEmpty() ? QStringLiteral("report") : name) + QStringLiteral(".pdf");
}

QPushButton* addButton(QHBoxLayout* row, const QString& caption)
{
    QPushButton* button = ui::button(nullptr, caption);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

QLabel* addDataLabel(QHBoxLayout* row, const QString& role)
{
    auto* label = new QLabel;
    ui::describeData(label, role);
    row->addWidget(label);
    return label;
}

// Keeps room for the label's widest text, so that a longer text later does
// not widen the window under the user.
void reserveWidth(QLabel* label, const QString& widest)
{
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest));
}

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

const ui::WaitText kSaveWait{QStringLiteral("PDF保存"),
                             QStringLiteral("PDFファイルを保存しています。しばらくお待ちください。")};
const ui::WaitText kPrintWait{QStringLiteral("印刷"), QStringLiteral("印刷しています。しばらくお待ちください。")};

// The progress window hears of the pages painted this often: enough for its
// line to move, not so often that thousands of pages flood the program's
// thread, or a screen reader, with lines.
constexpr int kPageTellMs = 250;

QString pageLine(int page, int count)
{
    return QStringLiteral("ページ %1 / %2").arg(page).arg(count);
}

// Runs `paint` (given the PageProgress to tell) in a worker under a progress
// window that tells the page painted, while the preview stays painted; pages
// with a picture, which only the program's thread may paint (a chart on one
// page), are painted there under the hourglass.
template <typename Paint> auto paintWaiting(QWidget* owner, const Pages& pages, const ui::WaitText& text, Paint&& paint)
{
    if (!pages.paintOnAnyThread()) {
        const ui::BusyCursor busy;
        return paint(PageProgress());
    }
    return ui::runInWorker(owner, text, [&](const ui::WaitProgress& progress) {
        QElapsedTimer sinceTold;
        return paint([&](int painted, int count) {
            if (painted == count || !sinceTold.isValid() || sinceTold.elapsed() >= kPageTellMs) {
                progress.tell(pageLine(painted, count), painted, count);
                sinceTold.start();
            }
        });
    });
}

} // namespace

// The PDF is written into an owner-only temporary file beside the target,
// which replaces the target only once the writer finished and every byte
// reached the disk: a full disk, a failing write or a killed program leaves
// an earlier file under the name as it was.
bool savePdf(const Pages& pages, const QString& path, QString* error, const PageProgress& progress)
{
    return savePdf(pages, pages.everyPage(), path, error, progress);
}

bool savePdf(const Pages& pages, const PageOrder& order, const QString& path, QString* error,
             const PageProgress& progress)
{
    const bool replacing = QFileInfo(path).isFile();
    savedfile::Writer file(path);
    QString painting; // why painting stopped, when it did
    if (file.open()) {
        try {
            QPdfWriter writer(&file);
            writer.setTitle(pages.document().title());
            writer.setCreator(QCoreApplication::applicationName());
            render(pages, order, writer, progress);
        } catch (const ReportError& e) {
            painting = e.description();
        } catch (const db::DbError& e) { // the rows could not be read back
            painting = e.description();
        }
        if (painting.isEmpty() && file.commit())
            return true;
    }
    QString text = QStringLiteral("PDFファイル「%1」を保存できませんでした。\n").arg(QFileInfo(path).fileName());
    // A failed write stops the writer too: the disk's cause is the one to tell.
    text += file.failed() ? file.errorText() : painting;
    if (replacing)
        text += QStringLiteral("\n元のファイルはそのままです。");
    return failWith(error, text);
}

bool savePdf(const Document& document, const QString& path, QString* error)
{
    std::unique_ptr<const Pages> pages;
    try {
        pages = std::make_unique<const Pages>(document);
    } catch (const ReportError& e) {
        return failWith(error, e.description());
    }
    return savePdf(*pages, path, error);
}

void setPdfFolderProvider(std::function<QString()> provider)
{
    pdfFolderProvider() = std::move(provider);
    lastPdfFolder().clear();
}

void setPdfPathChooser(PdfPathChooser chooser)
{
    pdfPathChooser() = std::move(chooser);
}

void setPrintersInstalled(std::function<bool()> installed)
{
    printersInstalledCheck() = std::move(installed);
}

void setPreviewHook(PreviewHook hook)
{
    previewHook() = std::move(hook);
}

void preview(const Document& document, QWidget* parent)
{
    if (previewHook()) {
        const Pages checked(document); // throws as the window would
        previewHook()(document);
        return;
    }
    PreviewDialog dialog(document, parent);
    ui::showModal(dialog, parent);
}

PreviewDialog::PreviewDialog(const Document& document, QWidget* parent)
    : QDialog(parent), m_document(document), m_pages(std::make_unique<Pages>(document))
{
    setWindowTitle(windowTitleOf(document));
    setModal(true);

    auto* buttons = new QHBoxLayout;
    QPushButton* printButton = addButton(buttons, QStringLiteral("印刷(&I)"));
    QPushButton* pdfButton = addButton(buttons, QStringLiteral("PDF保存(&S)"));
    QPushButton* zoomInButton = addButton(buttons, QStringLiteral("拡大(&Z)"));
    QPushButton* zoomOutButton = addButton(buttons, QStringLiteral("縮小(&U)"));
    m_zoom = addDataLabel(buttons, QStringLiteral("倍率"));
    buttons->addSpacing(12);
    m_first = addButton(buttons, QStringLiteral("先頭(&T)"));
    m_previous = addButton(buttons, QStringLiteral("前へ(&P)"));
    m_page = addDataLabel(buttons, QStringLiteral("ページ"));
    m_next = addButton(buttons, QStringLiteral("次へ(&N)"));
    m_last = addButton(buttons, QStringLiteral("最後(&E)"));
    buttons->addStretch();
    QPushButton* closeButton = addButton(buttons, QStringLiteral("閉じる(&C)"));

    m_view = new PageView(*m_pages, this);
    connect(m_view, &PageView::positionChanged, this, &PreviewDialog::showPosition);

    m_saved = new QLabel;
    ui::describeData(m_saved, QStringLiteral("保存先"));
    m_saved->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_saved);
    resize(kPreviewWidth, kPreviewHeight);

    connect(printButton, &QPushButton::clicked, this, &PreviewDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, [this] { saveAsPdf(m_pages->everyPage()); });
    connect(zoomInButton, &QPushButton::clicked, this, [this] {
        m_view->zoomIn();
        ui::announce(this, zoomText());
    });
    connect(zoomOutButton, &QPushButton::clicked, this, [this] {
        m_view->zoomOut();
        ui::announce(this, zoomText());
    });
    connect(m_first, &QPushButton::clicked, this, [this] { showPage(1); });
    connect(m_previous, &QPushButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { showPage(pageCount()); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);
    m_view->setFocus();
    showPosition();
}

PreviewDialog::~PreviewDialog() = default;

int PreviewDialog::pageCount() const
{
    return m_view->pageCount();
}

int PreviewDialog::currentPage() const
{
    return m_view->currentPage();
}

void PreviewDialog::showPage(int page)
{
    m_view->setCurrentPage(page);
}

QString PreviewDialog::positionText() const
{
    return QStringLiteral("%1 / %2").arg(currentPage()).arg(pageCount());
}

QString PreviewDialog::zoomText() const
{
    return QStringLiteral("%1%").arg(qRound(m_view->zoomFactor() * 100));
}

// The page shown, "n / N", the zoom in per cent, and the page buttons that
// can move; the same in the page view's name. A move to another page is
// announced to screen readers, whether a button or scrolling made it.
void PreviewDialog::showPosition()
{
    const int page = currentPage();
    const int count = pageCount();
    reserveWidth(m_page, QStringLiteral("%1 / %1").arg(count));
    reserveWidth(m_zoom, QStringLiteral("0000%"));
    ui::showData(m_page, positionText());
    ui::showData(m_zoom, zoomText());
    m_view->setAccessibleName(QStringLiteral("%1 %2 %3").arg(windowTitleOf(m_document), positionText(), zoomText()));
    if (m_shownPage != 0 && page != m_shownPage)
        ui::announce(this, positionText());
    m_shownPage = page;
    moveFocusOffDisabled();
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
}

// A page button that is about to be disabled under the focus (次へ on the
// last page) hands the focus to the pages, whose name says where they are,
// rather than letting it fall to the next button.
void PreviewDialog::moveFocusOffDisabled()
{
    const int page = currentPage();
    const int count = pageCount();
    const bool atStart = page <= 1;
    const bool atEnd = page >= count;
    QWidget* focused = focusWidget();
    if (((focused == m_first || focused == m_previous) && atStart) ||
        ((focused == m_next || focused == m_last) && atEnd))
        m_view->setFocus(Qt::OtherFocusReason);
}

// Printing to a PDF file goes the way of "PDF保存": the printer's own file
// output would write straight into the chosen file. A printer, which Qt lets
// a painter paint from any thread, is painted in the worker as well; nothing
// else touches it until the work has ended. Without a printer of the print
// system the dialog offers the PDF file alone, which says nothing of the
// missing printer: the user is told first, so as not to take the file for a
// printed page.
void PreviewDialog::print()
{
    if (!printersInstalled())
        ui::message(QStringLiteral("プリンターが設定されていません。ファイル（PDF）への出力だけができます。"),
                    QStringLiteral("印刷"), ui::Icon::Information, ui::Buttons::Ok, this);
    QPrinter& printer = this->printer();
    proposeOutputFile(printer);
    const std::optional<PageSet> set = printerChosen(printer, m_pages->count(), this);
    if (!set)
        return;
    const PageOrder order = pageOrder(choiceOf(printer, currentPage(), *set), m_pages->count());
    if (order.isEmpty()) {
        // The even pages of a range of one odd page: a blank sheet otherwise.
        ui::message(QStringLiteral("選んだページの中に、印刷するページがありません。"), QStringLiteral("印刷"),
                    ui::Icon::Information, ui::Buttons::Ok, this);
        return;
    }
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        const QString file = printer.outputFileName();
        file.isEmpty() ? saveAsPdf(order) : saveToChosen(file, order);
        return;
    }
    try {
        paintWaiting(this, *m_pages, kPrintWait,
                     [&](const PageProgress& progress) { printWhole(*m_pages, order, printer, progress); });
    } catch (const ReportError& e) {
        reportFailure(QStringLiteral("印刷"), e.description());
    } catch (const db::DbError& e) {
        reportFailure(QStringLiteral("印刷"), e.description());
    }
}

// Made at the first print rather than with the window: a printer asks the
// print system for its printers, which the preview of a short list would
// otherwise wait for. It stays, with what the user chose in the print
// dialog, as long as the window.
QPrinter& PreviewDialog::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(jobNameOf(m_document));
        m_printer->setPageLayout(m_document.layout().pageLayout());
    }
    return *m_printer;
}

QString PreviewDialog::proposedPdfPath() const
{
    return QDir(pdfFolder()).filePath(defaultPdfName(m_document));
}

// Printing to a file proposes the same file as "PDF保存" until the user
// chooses another in the print dialog; the printer chosen, and whether the
// dialog opens on it or on the file, stay as they were.
void PreviewDialog::proposeOutputFile(QPrinter& printer)
{
    const QString chosen = printer.outputFileName();
    if (!chosen.isEmpty() && chosen != m_proposedOutput)
        return;
    m_proposedOutput = proposedPdfPath();
    const QPrinter::OutputFormat format = printer.outputFormat();
    const QString printerName = printer.printerName();
    printer.setOutputFileName(m_proposedOutput);
    printer.setOutputFormat(format);
    // Naming a file turns the printer to the PDF writer, and turning it back
    // takes the print system's default printer: the one chosen last is set
    // again, or the next 印刷 would print on another printer.
    if (format == QPrinter::NativeFormat)
        printer.setPrinterName(printerName);
}

void PreviewDialog::saveAsPdf(const PageOrder& order)
{
    const QString chosen = choosePdfPath(this, proposedPdfPath());
    if (!chosen.isEmpty())
        saveToChosen(chosen, order);
}

// Saves to the file the file dialog or the print dialog returned, named with
// ".pdf" unless it ends so. The dialog asked before an existing file was
// chosen, but only of the name it returned.
void PreviewDialog::saveToChosen(const QString& chosen, const PageOrder& order)
{
    const QString path = pdfFileName(chosen);
    if (path != chosen && QFileInfo::exists(path) && !ui::confirmReplace(path, QStringLiteral("PDF保存"), this))
        return;
    saveTo(path, order);
}

void PreviewDialog::saveTo(const QString& path, const PageOrder& order)
{
    QString error;
    const bool saved = paintWaiting(this, *m_pages, kSaveWait, [&](const PageProgress& progress) {
        return savePdf(*m_pages, order, path, &error, progress);
    });
    if (!saved) {
        // The line of an earlier save would read as this one's.
        ui::showData(m_saved, QString());
        reportFailure(QStringLiteral("PDF保存"), error);
        return;
    }
    lastPdfFolder() = QFileInfo(path).absolutePath();
    const QString confirmation = QStringLiteral("PDFを保存しました: %1").arg(QDir::toNativeSeparators(path));
    ui::showData(m_saved, confirmation);
    ui::announce(this, confirmation);
}

// Titled by what failed, rather than by the program's name, which a box
// without a title shows and a screen reader announces; marked as an error,
// as the program's other failed saves are.
void PreviewDialog::reportFailure(const QString& title, const QString& text)
{
    ui::message(text, title, ui::Icon::Critical, ui::Buttons::Ok, this);
}

} // namespace report

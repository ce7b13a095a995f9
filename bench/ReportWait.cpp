#include "bench/ReportWait.h"

#include "platform/report/Preview.h"
#include "platform/report/Render.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace bench {

namespace {

// One list shared by the runs of a case: filled and read into its document
// once, untimed, as the list runner does before the preview opens.
struct ListState {
    ListMaker make;
    std::optional<report::Document> document;
    QTemporaryDir folder;
    QString result; // what the last run left
};

void buildOnce(db::CompanyConnection& conn, ListState& state)
{
    if (state.document)
        return;
    std::optional<report::Document> document = reports::buildList(conn, state.make(conn));
    if (!document)
        throw db::DbError(QStringLiteral("the list has no rows"));
    state.document = std::move(document);
}

// A 9-point line's ascent, in twips.
constexpr int kAscentTwips = 160;

// The texts of one band as the report prints them (every label's caption and
// every field's value of the band's row), each drawn as plain text where it
// prints, without measuring, aligning or clipping it.
void drawBandTexts(QPainter& painter, const report::Document& document, const report::Band& band, int pageNumber,
                   double unitsPerTwip)
{
    for (const report::Item& item : document.layout().section(band.section).items) {
        if (!item.visible)
            continue;
        QString text;
        if (item.kind == report::ItemKind::Label)
            text = document.labelText(item, pageNumber);
        else if (item.kind == report::ItemKind::Field && band.row >= 0)
            text = document.rows().value(band.row, document.rows().columnIndex(item.column)).toString();
        if (!text.isEmpty())
            painter.drawText(QPointF(item.left * unitsPerTwip, (band.top + item.top + kAscentTwips) * unitsPerTwip),
                             text);
    }
}

// The texts of a list's pages, every one or the first only, drawn in one
// font onto the painter's device.
void drawPlainPages(QPainter& painter, const report::Document& document, const QVector<report::Page>& pages,
                    const std::function<void()>& newPage)
{
    const double unitsPerTwip = painter.device()->logicalDpiY() / 1440.0;
    painter.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            newPage();
        for (const report::Band& band : pages[p])
            drawBandTexts(painter, document, band, p + 1, unitsPerTwip);
    }
}

QString pagesOf(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(-1);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1) + QStringLiteral(" pages") : QStringLiteral("no PDF");
}

void showFirstPage(ListState& state)
{
    auto window = std::make_unique<report::PreviewDialog>(*state.document);
    window->show();
    window->grab(); // paints the window, its first page in sight
    state.result = QStringLiteral("%1 pages").arg(window->pageCount());
    const Untimed closing;
    window.reset();
}

// The pages laid out plainly and the first one's texts painted on a page's
// image at the screen's resolution.
void paintFirstLines(ListState& state)
{
    const report::Document& document = *state.document;
    const QVector<report::Page> pages = report::paginate(document.layout(), document.rows().recordCount());
    QImage image(794, 1123, QImage::Format_ARGB32_Premultiplied); // A4 at 96 dpi
    image.fill(Qt::white);
    QPainter painter(&image);
    drawPlainPages(painter, document, pages.mid(0, 1), {});
    painter.end();
    state.result = QStringLiteral("%1 pages").arg(pages.size());
}

void savePdf(ListState& state)
{
    const QString path = state.folder.filePath(QStringLiteral("program.pdf"));
    QString error;
    if (!report::savePdf(*state.document, path, &error))
        throw report::ReportError(error);
    const Untimed counting;
    state.result = pagesOf(path);
}

void writePlainPdf(ListState& state)
{
    const report::Document& document = *state.document;
    const QString path = state.folder.filePath(QStringLiteral("baseline.pdf"));
    QPdfWriter writer(path);
    writer.setPageLayout(document.layout().pageLayout());
    QPainter painter(&writer);
    drawPlainPages(painter, document, report::paginate(document.layout(), document.rows().recordCount()),
                   [&] { writer.newPage(); });
    painter.end();
    const Untimed counting;
    state.result = pagesOf(path);
}

Case reportCase(const QString& name, ListMaker make, void (*run)(ListState&), void (*baseline)(ListState&))
{
    auto state = std::make_shared<ListState>();
    state->make = std::move(make);
    return {name, [state](db::CompanyConnection& conn) { buildOnce(conn, *state); },
            [state, run](db::CompanyConnection&) { run(*state); },
            [state, baseline](db::CompanyConnection&) { baseline(*state); },
            [state](db::CompanyConnection&) { return state->result; }};
}

} // namespace

Case firstPageCase(const QString& name, ListMaker make)
{
    return reportCase(name, std::move(make), showFirstPage, paintFirstLines);
}

Case pdfCase(const QString& name, ListMaker make)
{
    return reportCase(name, std::move(make), savePdf, writePlainPdf);
}

} // namespace bench

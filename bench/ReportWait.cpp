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

// A field of the detail band: where it prints (twips within the band) and
// the column of the rows it prints.
struct Cell {
    int left = 0;
    int top = 0;
    int column = 0;
};

QVector<Cell> detailCells(const report::Document& document)
{
    QVector<Cell> cells;
    for (const report::Item& item : document.layout().section(report::SectionKind::Detail).items) {
        const int column = document.rows().columnIndex(item.column);
        if (item.kind == report::ItemKind::Field && item.visible && column >= 0)
            cells.append({item.left, item.top, column});
    }
    return cells;
}

// A 9-point line's ascent, in twips.
constexpr int kAscentTwips = 160;

// One row's values, each drawn as plain text where its field prints.
void drawLine(QPainter& painter, const db::Recordset& rows, int row, const QVector<Cell>& cells, int bandTop,
              double unitsPerTwip)
{
    for (const Cell& cell : cells) {
        painter.drawText(QPointF(cell.left * unitsPerTwip, (bandTop + cell.top + kAscentTwips) * unitsPerTwip),
                         rows.value(row, cell.column).toString());
    }
}

// The lines of a list's pages, every one or the first only, drawn in one
// font onto the painter's device.
void drawPlainPages(QPainter& painter, const report::Document& document, const QVector<report::Page>& pages,
                    const std::function<void()>& newPage)
{
    const QVector<Cell> cells = detailCells(document);
    const double unitsPerTwip = painter.device()->logicalDpiY() / 1440.0;
    painter.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            newPage();
        for (const report::Band& band : pages[p]) {
            if (band.row >= 0)
                drawLine(painter, document.rows(), band.row, cells, band.top, unitsPerTwip);
        }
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

// The pages laid out plainly and the first one's lines painted on a page's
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

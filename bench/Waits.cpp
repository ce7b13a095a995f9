#include "bench/Waits.h"

#include "app/RegisterAllForms.h"
#include "common/SheetExport.h"
#include "platform/base/SavedFile.h"
#include "platform/report/Preview.h"
#include "platform/report/Render.h"
#include "platform/ui/PdfFaces.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <map>
#include <memory>
#include <optional>

namespace bench {

namespace {

// ---- Comparing results ------------------------------------------------------

QByteArray unzipped(const QString& path, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, member});
    unzip.waitForFinished(-1);
    return unzip.readAllStandardOutput();
}

QStringList members(const QString& path)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path});
    unzip.waitForFinished(-1);
    return QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList sharedStrings(const QString& path)
{
    QStringList strings;
    QXmlStreamReader xml(unzipped(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            current.clear();
        else if (xml.isStartElement() && xml.name() == u"t")
            current += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == u"si")
            strings << current;
    }
    return strings;
}

// The number format of each cell style, by the style's index.
QStringList styleFormats(const QString& path)
{
    std::map<int, QString> custom;
    QStringList formats;
    QXmlStreamReader xml(unzipped(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt")
            custom[xml.attributes().value(QLatin1String("numFmtId")).toInt()] =
                xml.attributes().value(QLatin1String("formatCode")).toString();
        else if (xml.isStartElement() && xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            formats << (custom.count(id) ? custom[id] : QString::number(id));
        }
    }
    return formats;
}

// "A1=text|format" for every cell of the sheet, in the file's order.
void addSheetCells(QCryptographicHash& hash, const QByteArray& sheet, const QStringList& strings,
                   const QStringList& formats, int* cells)
{
    QXmlStreamReader xml(sheet);
    QString ref, type, value, format;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"c") {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
            format = formats.value(xml.attributes().value(QLatin1String("s")).toInt());
            value.clear();
        } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
            value = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"c") {
            if (type == u"s")
                value = strings.value(value.toInt());
            hash.addData((ref + u'=' + value + u'|' + format + u'\n').toUtf8());
            ++*cells;
        }
    }
}

// A value as the comparison reads it: a real number to 15 significant digits
// (the text a stored figure is written from, which SQLite's reading of text
// may carry to a neighbouring double).
QString compared(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("\\N");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

// The rows of a list but its columns named ID (a work table's counter), as
// a checksum: a recordset, or the rows a report document reads.
template <class Rows> QString shownRows(const Rows& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QList<int> shown;
    for (int c = 0; c < rows.fieldCount(); ++c) {
        if (rows.columnNames().value(c).compare(QStringLiteral("ID"), Qt::CaseInsensitive) != 0)
            shown << c;
    }
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c : shown) {
            hash.addData(compared(rows.value(r, c)).toUtf8());
            hash.addData(QByteArrayView("\t"));
        }
        hash.addData(QByteArrayView("\n"));
    }
    return QStringLiteral("%1 rows of %2 columns, %3")
        .arg(rows.recordCount())
        .arg(shown.size())
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

// ---- Lists ------------------------------------------------------------------

// The state of a list's cases, shared by their runs in one process.
struct ListState {
    ListWait wait;
    int firstPageRows = 0; // the detail rows the program's first page shows
    std::optional<report::Document> document;
    QString folderName; // under the process's scratch folder
    QString result;     // what the last run left
};

int rowsOnFirstPage(const report::Document& document)
{
    const QVector<report::Page> pages = report::paginate(document.layout(), document.rows().recordCount());
    int rows = 0;
    for (const report::Band& band : pages.value(0))
        rows += band.row >= 0 ? 1 : 0;
    return rows;
}

// The click, up to the preview window shown with its first page painted.
void showFirstPage(db::CompanyConnection& conn, ListState& state)
{
    state.result = QStringLiteral("no preview");
    const report::ScopedPreviewHook hook([&](const report::Document& document) {
        auto window = std::make_unique<report::PreviewDialog>(document);
        window->show();
        window->grab(); // paints the window, its first page in sight
        endTiming();
        state.firstPageRows = rowsOnFirstPage(document);
        state.result = shownRows(document.rows());
    });
    state.wait.open(conn);
}

// The plain rows, and the texts of the rows of the first page drawn in a
// grid on a page's image shown in a plain window.
void showPlainFirstPage(db::CompanyConnection& conn, ListState& state)
{
    const db::Recordset rows = state.wait.plainRows(conn);
    QImage page(794, 1123, QImage::Format_ARGB32_Premultiplied); // A4 at 96 dpi
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setFont(QFont(QStringLiteral("IPAPGothic"), 9));
        const int shown = std::min(state.firstPageRows, rows.recordCount());
        for (int r = 0; r < shown; ++r) {
            for (int c = 0; c < rows.fieldCount(); ++c)
                painter.drawText(QPointF(40 + 60 * c, 120 + 16 * r), rows.value(r, c).toString());
        }
        if (state.wait.plainPicture)
            state.wait.plainPicture(painter);
    }
    auto window = std::make_unique<QLabel>();
    window->setPixmap(QPixmap::fromImage(page));
    window->show();
    window->grab();
    endTiming();
    state.result = shownRows(rows);
}

// The list's document as the preview gets it, made once, untimed.
void captureDocument(db::CompanyConnection& conn, ListState& state)
{
    if (state.document)
        return;
    if (state.wait.prepare)
        state.wait.prepare(conn);
    const report::ScopedPreviewHook hook([&](const report::Document& document) { state.document = document; });
    state.wait.open(conn);
    if (!state.document)
        throw db::DbError(QStringLiteral("the list opened no preview"));
}

// A 9-point line's ascent, in twips.
constexpr int kAscentTwips = 160;

// The texts of one band as the report prints them (every label's caption and
// every field's value of the band's row), each drawn as plain text where it
// prints, without measuring, aligning or clipping it; and its pictures (a
// chart), each drawn into its box.
void drawBandTexts(QPainter& painter, const report::Document& document, const report::Band& band, int pageNumber,
                   double unitsPerTwip)
{
    for (const report::Item& item : document.layout().section(band.section).items) {
        if (!item.visible)
            continue;
        if (item.kind == report::ItemKind::Picture && item.draw) {
            item.draw(painter, QRectF(item.left * unitsPerTwip, (band.top + item.top) * unitsPerTwip,
                                      item.width * unitsPerTwip, item.height * unitsPerTwip));
            continue;
        }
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

QString pagesOf(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(-1);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1) + QStringLiteral(" pages") : QStringLiteral("no PDF");
}

void savePdf(ListState& state)
{
    const QString path = QDir(scratchFolder(state.folderName)).filePath(QStringLiteral("program.pdf"));
    QString error;
    if (!report::savePdf(*state.document, path, &error))
        throw report::ReportError(error);
    const Untimed counting;
    state.result = pagesOf(path);
}

// Every page's texts written plainly in one font on the pages the list
// breaks into, into a file that is whole or absent as every file a user
// saves must be: Qt's own saved file, which is synced to the disk and then
// renamed into place.
void writePlainPdf(ListState& state)
{
    const report::Document& document = *state.document;
    const QString path = QDir(scratchFolder(state.folderName)).filePath(QStringLiteral("baseline.pdf"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw report::ReportError(file.errorString());
    QPdfWriter writer(&file);
    writer.setPageLayout(document.layout().pageLayout());
    QPainter painter(&writer);
    const double unitsPerTwip = painter.device()->logicalDpiY() / 1440.0;
    // In the copy of the face that a PDF's text reads back from as drawn, as
    // the program writes it: a PDF in the face itself reads 〜 for ～.
    QFont font(QStringLiteral("IPAPGothic"), 9);
    font.setFamilies(ui::pdfFamilies({QStringLiteral("IPAPGothic")}));
    painter.setFont(font);
    const QVector<report::Page> pages = report::paginate(document.layout(), document.rows().recordCount());
    for (int p = 0; p < pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const report::Band& band : pages[p])
            drawBandTexts(painter, document, band, p + 1, unitsPerTwip);
    }
    painter.end();
    if (!file.commit())
        throw report::ReportError(file.errorString());
    const Untimed counting;
    state.result = pagesOf(path);
}

// ---- Exports ----------------------------------------------------------------

struct ExportState {
    ExportWait wait;
    QString folderName; // under the process's scratch folder
    QString written;    // the last run's file
};

// Each run starts from an empty folder, so that every export writes the
// same file name, and the desktop is not asked to open what is written.
void emptyFolder(ExportState& state)
{
    static const bool quiet = [] {
        sheets::setSheetOpener([](const QString&) { return true; });
        return true;
    }();
    Q_UNUSED(quiet);
    QDir folder(scratchFolder(state.folderName));
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));
}

} // namespace

void registerProgramForms()
{
    static const bool registered = [] {
        registerAllForms();
        return true;
    }();
    Q_UNUSED(registered);
}

QString workbookCells(const QString& path)
{
    const QStringList strings = sharedStrings(path);
    const QStringList formats = styleFormats(path);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    int cells = 0;
    int pictures = 0;
    QStringList sheets;
    for (const QString& member : members(path)) {
        if (member.startsWith(QStringLiteral("xl/worksheets/sheet")))
            sheets << member;
        pictures += member.startsWith(QStringLiteral("xl/media/")) ? 1 : 0;
    }
    sheets.sort();
    for (const QString& sheet : sheets)
        addSheetCells(hash, unzipped(path, sheet), strings, formats, &cells);
    return QStringLiteral("%1 sheets, %2 cells, %3 pictures, %4")
        .arg(sheets.size())
        .arg(cells)
        .arg(pictures)
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

void addList(ListWait wait)
{
    auto shared = std::make_shared<ListState>();
    shared->wait = std::move(wait);
    shared->folderName = QStringLiteral("case-%1").arg(cases().size());
    const auto prepare = [shared](db::CompanyConnection& conn) {
        if (shared->wait.prepare)
            shared->wait.prepare(conn);
    };
    const auto result = [shared](db::CompanyConnection&) { return shared->result; };
    cases().push_back({shared->wait.name + QStringLiteral("：最初のページ"), prepare,
                       [shared](db::CompanyConnection& conn) { showFirstPage(conn, *shared); },
                       [shared](db::CompanyConnection& conn) { showPlainFirstPage(conn, *shared); }, result,
                       Kind::FirstPage, shared->wait.site});
    cases().push_back({shared->wait.name + QStringLiteral("：PDF"),
                       [shared](db::CompanyConnection& conn) { captureDocument(conn, *shared); },
                       [shared](db::CompanyConnection&) { savePdf(*shared); },
                       [shared](db::CompanyConnection&) { writePlainPdf(*shared); }, result, Kind::Pdf,
                       shared->wait.site});
}

void addExport(ExportWait wait)
{
    auto shared = std::make_shared<ExportState>();
    shared->wait = std::move(wait);
    shared->folderName = QStringLiteral("case-%1").arg(cases().size());
    cases().push_back(
        {shared->wait.name,
         [shared](db::CompanyConnection& conn) {
             emptyFolder(*shared);
             if (shared->wait.prepare)
                 shared->wait.prepare(conn);
         },
         [shared](db::CompanyConnection& conn) {
             shared->written = shared->wait.write(conn, scratchFolder(shared->folderName));
         },
         [shared](db::CompanyConnection& conn) {
             shared->written = QDir(scratchFolder(shared->folderName)).filePath(QStringLiteral("baseline.xlsx"));
             const QString temporary = shared->written + QStringLiteral(".tmp");
             shared->wait.plainWrite(conn, temporary);
             // The last step of saving a file whole or absent, as the
             // program's workbook is saved.
             if (savedfile::replaceWith(temporary, shared->written) != 0)
                 throw db::DbError(QStringLiteral("the baseline's workbook could not be saved: ") + temporary);
         },
         [shared](db::CompanyConnection&) {
             return shared->written.isEmpty() ? QStringLiteral("nothing written") : workbookCells(shared->written);
         },
         Kind::Workbook, shared->wait.site});
}

} // namespace bench

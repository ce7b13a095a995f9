#include "platform/report/PrintSystem.h"

#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>
#include <QUuid>

#include <cups/cups.h>

namespace report {

namespace {

// Statuses from here on are the print system's errors (client and server).
constexpr int kFirstErrorStatus = IPP_STATUS_ERROR_BAD_REQUEST;

// Qt's key of the options a printer of the print system hands with the job
// to the print system (a name and its value in turn).
const auto kPrintSystemOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QStringList printSystemOptions(const QPrinter& printer)
{
    return printer.printEngine()->property(kPrintSystemOptions).toStringList();
}

void setPrintSystemOptions(QPrinter& printer, const QStringList& options)
{
    printer.printEngine()->setProperty(kPrintSystemOptions, options);
}

// The dialog hands the pages typed in "Pages" and the odd or even pages to
// the printer, and to the print system as well, which would pick them once
// more by their place among the pages painted: of pages 2 and 4, painted
// first and second, it would print page 4 alone. The pages chosen are
// painted alone, so the print system is left to print every page it is
// handed.
void printEveryPageHanded(QPrinter& printer)
{
    QStringList options = printSystemOptions(printer);
    const qsizetype before = options.size();
    for (const QString& name : {QStringLiteral("page-ranges"), QStringLiteral("page-set")}) {
        const qsizetype at = options.indexOf(name);
        if (at >= 0 && at % 2 == 0)
            options.remove(at, 2);
    }
    if (options.size() != before)
        setPrintSystemOptions(printer, options);
}

// A printer of the print system hands the job over as its painter ends, on
// the thread that painted; a print system that refused it (a printer that
// does not accept jobs, the print system stopped meanwhile) would otherwise
// lose the print without a word.
void throwWhereRefused(const QPrinter& printer)
{
    const QString refusal = printSystemRefusal(printer.printerName());
    if (!refusal.isEmpty())
        throw ReportError(refusal);
}

// The print system's name of the printer: the printer without its instance.
QByteArray destinationOf(const QPrinter& printer)
{
    return printer.printerName().section(u'/', 0, 0).toLocal8Bit();
}

// A print whose painting failed: the job its painter's end hands over is
// held by the print system, under a name of its own, and withdrawn once
// handed over. The printer's options and name stand as before afterwards,
// for the next print of the window.
class AbandonedJob {
public:
    explicit AbandonedJob(QPrinter& printer)
        : m_printer(printer), m_options(printSystemOptions(printer)), m_docName(printer.docName())
    {
    }

    // Called while the painter is still painting, before it ends.
    void hold()
    {
        setPrintSystemOptions(m_printer,
                              m_options + QStringList{QStringLiteral("job-hold-until"), QStringLiteral("indefinite")});
        m_printer.printEngine()->setProperty(QPrintEngine::PPK_DocumentName, m_jobName);
        m_held = true;
    }

    // Called once the painter has ended. A job the print system did not take
    // is not there to withdraw; one it took stays held if it cannot be
    // withdrawn, and is not printed either way.
    void withdraw()
    {
        if (!m_held)
            return;
        setPrintSystemOptions(m_printer, m_options);
        m_printer.setDocName(m_docName);
        const QByteArray destination = destinationOf(m_printer);
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, destination.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
        const QByteArray name = m_jobName.toLocal8Bit();
        for (int i = 0; i < count; ++i) {
            if (name == jobs[i].title)
                cupsCancelJob2(CUPS_HTTP_DEFAULT, destination.constData(), jobs[i].id, 0);
        }
        if (count > 0)
            cupsFreeJobs(count, jobs);
    }

private:
    QPrinter& m_printer;
    const QStringList m_options;
    const QString m_docName;
    // Of the program's own and unique: the job is found again by it.
    const QString m_jobName = QStringLiteral("中止した印刷 %1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    bool m_held = false;
};

} // namespace

QString printSystemRefusal(const QString& printer)
{
    const int status = cupsLastError();
    if (status < kFirstErrorStatus)
        return QString();
    const char* text = cupsLastErrorString();
    const QString answer = text && *text ? QString::fromUtf8(text) : QStringLiteral("（理由は示されませんでした）");
    return QStringLiteral("プリンター「%1」に印刷できませんでした。印刷されていません。\n印刷システムの応答: %2")
        .arg(printer, answer);
}

void printWhole(const Pages& pages, const PageOrder& order, QPrinter& printer, const PageProgress& progress)
{
    printEveryPageHanded(printer);
    AbandonedJob abandoned(printer);
    try {
        render(pages, order, printer, progress, [&] { abandoned.hold(); });
    } catch (...) {
        abandoned.withdraw();
        throw;
    }
    throwWhereRefused(printer);
}

} // namespace report

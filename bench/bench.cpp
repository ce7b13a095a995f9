// bench [--folder DIR] [--employees N[,N...]] [--repeat N] [--only REGEX] [--skip REGEX] [--page-cache KIB]
//       [--list] | --help
//
// Writes (or reuses) a sample company of each size N (10000) under DIR
// (/tmp/fukurou-bench), then times every registered case on each and prints
// a table: per size the program's ms (the fastest of its runs: a first one,
// whose page cache is empty, then --repeat runs each after one of the
// baseline's; with the range of all runs and the first run), the baseline's ms
// (the fastest of --repeat), their ratio and the peak memory of the program's side; then
// the growth from the smallest to the largest size and the targets the row
// misses.
//
// Each case runs in a process of its own (the program starts itself again
// with --case), so that its peak memory is its own: getrusage's peak resident
// size is per process, and a case run after a larger one would only repeat
// that one's figure. The peak is read after the program's first run, before
// any of the baseline's, and covers the process from its start: Qt, the open
// company, the case's preparation and that run.

#include "bench/Bench.h"

#include "common/Shell.h"
#include "company/IndexBuilding.h"
#include "platform/report/Layout.h"
#include "platform/ui/MessageBox.h"
#include "schema/Schema.h"
#include "tools/sample/Sample.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <map>
#include <memory>
#include <sys/resource.h>

namespace bench {

std::vector<Case>& cases()
{
    static std::vector<Case> all;
    return all;
}

namespace {

std::unique_ptr<QTemporaryDir>& scratch()
{
    static std::unique_ptr<QTemporaryDir> folder;
    return folder;
}

} // namespace

QString scratchFolder(const QString& name)
{
    std::unique_ptr<QTemporaryDir>& folder = scratch();
    if (!folder)
        folder = std::make_unique<QTemporaryDir>();
    const QString path = QDir(folder->path()).filePath(name);
    QDir().mkpath(path);
    return path;
}

void removeScratchFolders()
{
    scratch().reset();
}

namespace {

QElapsedTimer& clock()
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer;
}

qint64 g_untimed = 0;

// Where endTiming() stopped the run in progress: the clock and the untimed
// total then; -1 while it runs on.
qint64 g_stoppedAt = -1;
qint64 g_untimedAtStop = 0;

} // namespace

Untimed::Untimed() : m_start(clock().nsecsElapsed()) {}

Untimed::~Untimed()
{
    g_untimed += clock().nsecsElapsed() - m_start;
}

qint64 untimedNanoseconds()
{
    return g_untimed;
}

void endTiming()
{
    if (g_stoppedAt >= 0)
        return;
    g_stoppedAt = clock().nsecsElapsed();
    g_untimedAtStop = g_untimed;
}

QString checksum(const db::Recordset& rows)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < rows.fieldCount(); ++c) {
            const QVariant value = rows.value(r, c);
            // NULL and "" differ; a number hashes as the text it shows.
            hash.addData((value.isNull() ? QStringLiteral("\\N") : value.toString()).toUtf8());
            hash.addData(QByteArrayView("\t"));
        }
        hash.addData(QByteArrayView("\n"));
    }
    return QStringLiteral("%1 rows, %2")
        .arg(rows.recordCount())
        .arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

QString tableChecksum(db::CompanyConnection& conn, const QString& table, bool inOrder, const QString& where,
                      const db::Params& params)
{
    const schema::TableDef* def = schema::findTable(table.toStdString());
    if (!def)
        throw db::DbError(QStringLiteral("no table ") + table);
    QStringList columns;
    QString counter;
    for (const schema::ColumnDef& column : def->columns) {
        const QString name = QStringLiteral("\"%1\"").arg(QString::fromStdString(column.name));
        if (column.type == schema::ColType::Counter)
            counter = name;
        else
            columns << name;
    }
    const QString order = inOrder && !counter.isEmpty() ? counter : columns.join(QStringLiteral(", "));
    return checksum(conn,
                    QStringLiteral("SELECT %1 FROM \"%2\" %3 ORDER BY %4")
                        .arg(columns.join(QStringLiteral(", ")), table, where, order),
                    params);
}

QString checksum(db::CompanyConnection& conn, const QString& sql, const db::Params& params)
{
    return checksum(conn.query(sql, params));
}

} // namespace bench

namespace {

const char kUsage[] = "usage: bench [--folder DIR] [--employees N[,N...]] [--repeat N] [--only REGEX] [--skip REGEX]\n"
                      "             [--page-cache KIB]\n"
                      "       bench --list\n"
                      "\n"
                      "Times each operation, and each wait of a user (a list's first page, its PDF,\n"
                      "an export), on a sample company of each size N (default 10000) beside a\n"
                      "plain baseline of the same result, and shows the targets a row misses.\n"
                      "  --folder DIR     where the companies are written or reused (default %s)\n"
                      "  --employees N,M  the sizes of the companies; growth is that from the\n"
                      "                   smallest to the largest\n"
                      "  --repeat N       runs of each side after the program's first, in turn;\n"
                      "                   the fastest counts (default 3)\n"
                      "  --only REGEX     only the operations whose name it matches\n"
                      "  --skip REGEX     not the operations whose name it matches\n"
                      "  --page-cache KIB each file's page cache in KiB instead of the program's\n"
                      "                   (to compare sizes)\n"
                      "  --list           prints each case's kind, handler and name, and ends\n"
                      "  --case N         only the Nth operation, in this process (how the table\n"
                      "                   runs each operation in a process of its own)\n";

struct Options {
    QString folder = QDir::temp().filePath(QStringLiteral("fukurou-bench"));
    QList<int> sizes{10000};
    int repeat = 3;
    QString only;
    QString skip;
    int pageCacheKiB = 0; // --page-cache: 0 keeps the program's own size
    int onlyCase = -1;    // --case: the one case this process runs (by its place), as started by the table's process
    bool list = false;
    bool help = false;
    QString error; // what was wrong with the arguments
};

QList<int> parseSizes(const QString& value, bool* ok)
{
    QList<int> sizes;
    *ok = true;
    for (const QString& part : value.split(u',')) {
        bool number = false;
        const int n = part.toInt(&number);
        *ok = *ok && number && n >= 1;
        sizes << n;
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

Options parse(const QStringList& args)
{
    Options options;
    for (int i = 1; i < args.size(); i += 2) {
        const QString& flag = args[i];
        if (flag == QStringLiteral("--help") || flag == QStringLiteral("-h")) {
            options.help = true;
            return options;
        }
        if (flag == QStringLiteral("--list")) {
            options.list = true;
            --i;
            continue;
        }
        if (i + 1 >= args.size()) {
            options.error = flag + QStringLiteral(" needs a value");
            return options;
        }
        const QString& value = args[i + 1];
        bool number = true;
        if (flag == QStringLiteral("--folder"))
            options.folder = value;
        else if (flag == QStringLiteral("--employees"))
            options.sizes = parseSizes(value, &number);
        else if (flag == QStringLiteral("--repeat"))
            options.repeat = value.toInt(&number);
        else if (flag == QStringLiteral("--only"))
            options.only = value;
        else if (flag == QStringLiteral("--skip"))
            options.skip = value;
        else if (flag == QStringLiteral("--page-cache"))
            options.pageCacheKiB = value.toInt(&number);
        else if (flag == QStringLiteral("--case"))
            options.onlyCase = value.toInt(&number);
        else
            options.error = QStringLiteral("unknown option ") + flag;
        if (!number || options.repeat < 1 || options.pageCacheKiB < 0)
            options.error = flag + QStringLiteral(" needs a whole number of at least 1");
        if (!options.error.isEmpty())
            return options;
    }
    return options;
}

// The company of that size under the folder, written when it is not there.
QString companyFolder(const Options& options, int employees)
{
    const QString key = QStringLiteral("bench%1").arg(employees);
    const db::CompanyFileSet files = db::CompanyFileSet::inFolder(QDir(options.folder).filePath(key));
    if (QFileInfo::exists(files.evaluation()))
        return files.folderPath;
    std::printf("writing a company of %d employees under %s ...\n", employees, qPrintable(options.folder));
    std::fflush(stdout);
    QDir().mkpath(options.folder);
    sample::Options sampleOptions;
    sampleOptions.employees = employees;
    sampleOptions.withWage = false;
    sampleOptions.withBonus = false;
    sampleOptions.withHistory = true;
    QElapsedTimer timer;
    timer.start();
    const QString folder = sample::makeCompany(options.folder, key, sampleOptions);
    std::printf("written in %.1f s\n", timer.elapsed() / 1000.0);
    return folder;
}

// Fixed allocator thresholds: by default the heap learns from the first large
// blocks freed and keeps memory from then on, so whichever side runs first
// (the program) would pay page faults the other one does not.
void steadyAllocator()
{
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
}

struct Timing {
    double first = -1; // the first run: the page cache still empty
    double best = -1;  // the fastest run
    double worst = -1; // the slowest run

    void add(double ms)
    {
        if (first < 0)
            first = ms;
        best = best < 0 ? ms : std::min(best, ms);
        worst = std::max(worst, ms);
    }
};

using Work = std::function<void(db::CompanyConnection&)>;

// One run of one side, from its preparation (untimed) to its end; its ms.
double runOnce(db::CompanyConnection& conn, const Work& prepare, const Work& work)
{
    if (prepare)
        prepare(conn);
    bench::g_stoppedAt = -1;
    const qint64 untimedBefore = bench::untimedNanoseconds();
    const qint64 start = bench::clock().nsecsElapsed();
    work(conn);
    const bool stopped = bench::g_stoppedAt >= 0;
    const qint64 end = stopped ? bench::g_stoppedAt : bench::clock().nsecsElapsed();
    const qint64 untimed = (stopped ? bench::g_untimedAtStop : bench::untimedNanoseconds()) - untimedBefore;
    // Between two clicks the program's thread goes back to its event loop:
    // what a run left posted (a closed window's deletion, the end of a chain
    // of waits) is handled before the next run, untimed.
    QCoreApplication::processEvents();
    return (end - start - untimed) / 1e6;
}

// Gives every file of the connection, and its work tables, a page cache of
// that size.
void setPageCache(db::CompanyConnection& conn, int kib)
{
    const db::Recordset schemas = conn.query(QStringLiteral("PRAGMA database_list"));
    for (int r = 0; r < schemas.recordCount(); ++r)
        conn.execute(QStringLiteral("PRAGMA \"%1\".cache_size=-%2").arg(schemas.value(r, 1).toString()).arg(kib));
    conn.execute(QStringLiteral("PRAGMA temp.cache_size=-%1").arg(kib));
}

// The peak resident size of this process so far, in MiB.
double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0; // KiB on Linux
}

// A message box a case's program shows: noted in the case's row and answered
// with its first button; one that reports a failure (critical) fails the case.
ui::Answer answer(const ui::MessageCall& call)
{
    if (call.icon == ui::Icon::Critical)
        throw db::DbError(QStringLiteral("message: ") + call.text);
    std::printf("    message: %s\n", qPrintable(QString(call.text).replace(u'\n', u' ')));
    switch (call.buttons) {
    case ui::Buttons::YesNo:
    case ui::Buttons::YesNoCancel:
        return ui::Answer::Yes;
    case ui::Buttons::Ok:
    case ui::Buttons::OkCancel:
        break;
    }
    return ui::Answer::Ok;
}

// Runs one case on the company, as the program would have it open, and
// prints its row as the table's process reads it; false when it failed.
bool runCase(const bench::Case& c, const Options& options)
{
    db::CompanyConnection& conn = shell::companyConnection();
    try {
        const QString folder = companyFolder(options, options.sizes.first());
        conn.open(db::CompanyFileSet::inFolder(folder));
        // As opening a company does: a file written before an index was
        // added gets it first.
        company::buildIndexes(company::pendingIndexWork(conn));
        shell::setPanelText(shell::Panel::CompanyNamePanel, QFileInfo(folder).fileName());
        shell::setPanelText(shell::Panel::CompanyFolderPanel, QFileInfo(folder).fileName());
        ui::setResponder(answer);
        if (options.pageCacheKiB > 0)
            setPageCache(conn, options.pageCacheKiB);
        // The program's first run meets the page cache empty and is shown
        // apart; the peak is read after it. Then each round runs the baseline
        // and the program in turn, so that both sides' fastest runs meet the
        // same warm caches: run one after the other, the baseline had only
        // warm runs and the program its warming ones.
        Timing program;
        Timing baseline;
        program.add(runOnce(conn, c.prepare, c.run));
        const double peak = peakMiB();
        QString result;
        QString baselineResult;
        // The results are compared after the last round's runs.
        for (int i = 0; i < options.repeat; ++i) {
            const bool last = i == options.repeat - 1;
            baseline.add(runOnce(conn, c.prepare, c.baseline));
            if (last && c.result)
                baselineResult = c.result(conn);
            program.add(runOnce(conn, c.prepare, c.run));
            if (last && c.result)
                result = c.result(conn);
        }
        const bool same = result == baselineResult;
        std::printf("@row\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.0f\t%d\n", program.best, program.first, program.worst,
                    baseline.best, baseline.worst, peak, same ? 1 : 0);
        if (!same)
            std::printf("    program: %s\n    baseline: %s\n", qPrintable(result), qPrintable(baselineResult));
        return true;
    } catch (const db::DbError& error) {
        std::printf("    failed: %s\n", qPrintable(error.description()));
    } catch (const report::ReportError& error) {
        std::printf("    failed: %s\n", qPrintable(error.description()));
    }
    return false;
}

// One case at one size, as its process reported it.
struct Measured {
    bool ok = false;
    Timing program;
    Timing baseline;
    double peak = 0;
    bool same = false;
    QString notes; // anything else the process printed
};

Measured parseRow(const QString& output)
{
    Measured m;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        if (f.value(0) != QStringLiteral("@row") || f.size() < 8) {
            m.notes += line + u'\n';
            continue;
        }
        m.ok = true;
        m.program = {f[2].toDouble(), f[1].toDouble(), f[3].toDouble()};
        m.baseline = {-1, f[4].toDouble(), f[5].toDouble()};
        m.peak = f[6].toDouble();
        m.same = f[7] == QStringLiteral("1");
    }
    return m;
}

double ratioOf(const Measured& m)
{
    return m.baseline.best > 0 ? m.program.best / m.baseline.best : 0.0;
}

// The targets of a row: its ratio to the baseline at every size (1.2, or 1.5
// for a PDF or workbook), its growth from the smallest to the largest size
// (6 for five times the employees), its peak memory (300 MB), a first page
// within 5 s at 50,000 employees and the same result as the baseline.
QStringList missedTargets(const bench::Case& c, const QList<int>& sizes, const std::map<int, Measured>& bySize)
{
    QStringList missed;
    const double maxRatio = c.kind == bench::Kind::Pdf || c.kind == bench::Kind::Workbook ? 1.5 : 1.2;
    for (int size : sizes) {
        const Measured& m = bySize.at(size);
        if (!m.ok) {
            missed << QStringLiteral("failed at %1").arg(size);
            continue;
        }
        if (!m.same)
            missed << QStringLiteral("result differs at %1").arg(size);
        if (ratioOf(m) > maxRatio)
            missed << QStringLiteral("ratio > %1 at %2").arg(maxRatio).arg(size);
        if (m.peak > 300)
            missed << QStringLiteral("peak > 300 MB at %1").arg(size);
        if (c.kind == bench::Kind::FirstPage && size >= 50000 && m.program.best > 5000)
            missed << QStringLiteral("first page > 5 s at %1").arg(size);
    }
    const Measured& small = bySize.at(sizes.first());
    const Measured& large = bySize.at(sizes.last());
    if (sizes.size() > 1 && small.ok && large.ok && small.program.best > 0) {
        const double allowed = 6.0 * sizes.last() / sizes.first() / 5.0;
        if (large.program.best / small.program.best > allowed)
            missed << QStringLiteral("growth > %1").arg(allowed, 0, 'g', 3);
    }
    return missed;
}

const char* kindName(bench::Kind kind)
{
    switch (kind) {
    case bench::Kind::FirstPage:
        return "first page";
    case bench::Kind::Pdf:
        return "pdf";
    case bench::Kind::Workbook:
        return "workbook";
    case bench::Kind::Operation:
        break;
    }
    return "operation";
}

void printHeader(const QList<int>& sizes)
{
    for (int size : sizes)
        std::printf("%8d: ms best-worst f first  base ms  ratio     MB |", size);
    if (sizes.size() > 1)
        std::printf(" growth |");
    std::printf(" case / targets missed\n");
}

void printRow(const bench::Case& c, const QList<int>& sizes, const std::map<int, Measured>& bySize)
{
    for (int size : sizes) {
        const Measured& m = bySize.at(size);
        if (!m.ok) {
            std::printf("%48s |", "failed");
            continue;
        }
        const QString range = QStringLiteral("%1-%2 f%3")
                                  .arg(m.program.best, 0, 'f', 0)
                                  .arg(m.program.worst, 0, 'f', 0)
                                  .arg(m.program.first, 0, 'f', 0);
        std::printf("%26s %10.0f %6.2f %6.0f |", qPrintable(range), m.baseline.best, ratioOf(m), m.peak);
    }
    if (sizes.size() > 1) {
        const Measured& small = bySize.at(sizes.first());
        const Measured& large = bySize.at(sizes.last());
        if (small.ok && large.ok && small.program.best > 0)
            std::printf(" %6.2f |", large.program.best / small.program.best);
        else
            std::printf(" %6s |", "-");
    }
    const QStringList missed = missedTargets(c, sizes, bySize);
    std::printf(" %s [%s]%s\n", qPrintable(c.name), kindName(c.kind),
                missed.isEmpty() ? "" : qPrintable(QStringLiteral(" MISSES: ") + missed.join(QStringLiteral("; "))));
}

// Runs each chosen case at each size in a process of its own, then prints
// the whole table.
int runTable(const Options& options, const QStringList& args)
{
    for (int size : options.sizes)
        companyFolder(options, size); // written once, before the cases share it
    QStringList common;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--employees") || args[i] == QStringLiteral("--only") ||
            args[i] == QStringLiteral("--skip")) {
            ++i;
            continue;
        }
        common << args[i];
    }
    std::vector<std::pair<const bench::Case*, std::map<int, Measured>>> rows;
    int failures = 0;
    for (std::size_t i = 0; i < bench::cases().size(); ++i) {
        const bench::Case& c = bench::cases()[i];
        if (!options.only.isEmpty() && !QRegularExpression(options.only).match(c.name).hasMatch())
            continue;
        if (!options.skip.isEmpty() && QRegularExpression(options.skip).match(c.name).hasMatch())
            continue;
        std::map<int, Measured> bySize;
        for (int size : options.sizes) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(),
                        QStringList(common) << QStringLiteral("--employees") << QString::number(size)
                                            << QStringLiteral("--case") << QString::number(i));
            child.waitForFinished(-1);
            Measured m = parseRow(QString::fromUtf8(child.readAllStandardOutput()));
            m.ok = m.ok && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
            if (!m.ok)
                ++failures;
            std::printf("%s at %d: %s\n%s", qPrintable(c.name), size,
                        m.ok ? qPrintable(QStringLiteral("%1 ms, baseline %2 ms, %3 MB")
                                              .arg(m.program.best, 0, 'f', 1)
                                              .arg(m.baseline.best, 0, 'f', 1)
                                              .arg(m.peak, 0, 'f', 0))
                             : "failed",
                        qPrintable(m.notes));
            bySize[size] = m;
        }
        rows.emplace_back(&c, std::move(bySize));
    }
    std::printf("\n");
    printHeader(options.sizes);
    int missing = 0;
    for (const auto& [c, bySize] : rows) {
        printRow(*c, options.sizes, bySize);
        missing += missedTargets(*c, options.sizes, bySize).isEmpty() ? 0 : 1;
    }
    std::printf("\n%zu rows, %d within every target, %d missing one\n", rows.size(), int(rows.size()) - missing,
                missing);
    return failures == 0 ? 0 : 1;
}

void listCases()
{
    for (const bench::Case& c : bench::cases())
        std::printf("%s\t%s\t%s\n", kindName(c.kind), qPrintable(c.site), qPrintable(c.name));
}

} // namespace

int main(int argc, char** argv)
{
    steadyAllocator();
    // The report cases paint pages: Qt's widgets, without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const Options options = parse(app.arguments());
    if (options.help || !options.error.isEmpty()) {
        if (!options.error.isEmpty())
            std::fprintf(stderr, "bench: %s\n", qPrintable(options.error));
        std::fprintf(options.help ? stdout : stderr, kUsage, qPrintable(Options().folder));
        return options.help ? 0 : 2;
    }
    if (options.list) {
        listCases();
        return 0;
    }
    if (options.onlyCase < 0)
        return runTable(options, app.arguments());
    if (std::size_t(options.onlyCase) >= bench::cases().size()) {
        std::fprintf(stderr, "bench: no case %d\n", options.onlyCase);
        return 2;
    }
    const bool ok = runCase(bench::cases()[std::size_t(options.onlyCase)], options);
    // A case's process ends here, without tearing down what its cases keep
    // (windows of the forms a case drives outlive no application).
    bench::removeScratchFolders();
    std::fflush(stdout);
    std::_Exit(ok ? 0 : 1);
}

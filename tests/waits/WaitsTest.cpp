// Every wait a user meets has its rows in the bench: each handler of the
// program that opens a list or report (through the list runner, a menu's
// report preview, the personnel lists or the preview itself) has a first-page
// and a PDF case, and each that writes an export (a sheet, the history's
// workbook, a graph's workbook) has a workbook case, as `bench --list` names
// them; and no case names a handler that no longer opens anything. A new list
// or export therefore cannot go without its rows.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

const QString kSourceDir = QStringLiteral(FK_SOURCE_DIR);

// The calls that show a list or report, and those that write an export.
const QStringList kListOpeners = {QStringLiteral("reports::runList"), QStringLiteral("previewReport"),
                                  QStringLiteral("showListReport"), QStringLiteral("report::preview")};
const QStringList kExportOpeners = {QStringLiteral("sheets::exportSheet"), QStringLiteral("sheets::finishExport"),
                                    QStringLiteral("writeGraphWorkbook")};

// The program's own folders (the tools, the bench and the tests are not).
const QStringList kProgramFolders = {
    QStringLiteral("app"),     QStringLiteral("common"),  QStringLiteral("company"),   QStringLiteral("evaluation"),
    QStringLiteral("formkit"), QStringLiteral("masters"), QStringLiteral("personnel"), QStringLiteral("platform"),
    QStringLiteral("reports"), QStringLiteral("schema")};

enum class Opens { List, Export };

// The function a line belongs to: the last definition that starts at the
// line's beginning above it ("void frmErr::runList(ErrorView view)" gives
// "frmErr::runList").
QString functionName(const QString& definition)
{
    static const QRegularExpression name(QStringLiteral("([A-Za-z_][\\w:]*)\\s*\\("));
    const QRegularExpressionMatch m = name.match(definition);
    return m.hasMatch() ? m.captured(1) : QString();
}

bool startsDefinition(const QString& line)
{
    if (line.isEmpty() || line.front().isSpace() || line.startsWith(u'#') || line.startsWith(u'}') ||
        line.startsWith(u'{') || line.startsWith(QStringLiteral("//")) || line.startsWith(QStringLiteral("namespace")))
        return false;
    return line.contains(u'(');
}

// "<file>:<function>" of every call of an opener in the program's sources,
// with what it opens; the openers' own bodies (which pass one on to another)
// do not count.
std::map<QString, std::set<Opens>> handlers()
{
    QStringList openers = kListOpeners + kExportOpeners;
    QStringList bare;
    for (const QString& opener : openers)
        bare << opener.section(QStringLiteral("::"), -1);
    QStringList alternatives;
    for (const QString& opener : openers)
        alternatives << QRegularExpression::escape(opener);
    const QRegularExpression call(QStringLiteral("(?<![\\w:])(%1)\\s*\\(").arg(alternatives.join(u'|')));
    std::map<QString, std::set<Opens>> found;
    const QDir root(kSourceDir);
    for (const QString& folder : kProgramFolders) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QString function;
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                if (startsDefinition(line)) {
                    function = functionName(line);
                    continue;
                }
                if (line.trimmed().startsWith(QStringLiteral("//")))
                    continue;
                for (auto m = call.globalMatch(line); m.hasNext();) {
                    const QString opener = m.next().captured(1);
                    // An opener's own body (defined in its namespace, unqualified).
                    if (bare.contains(function))
                        continue;
                    found[root.relativeFilePath(path) + u':' + function].insert(
                        kListOpeners.contains(opener) ? Opens::List : Opens::Export);
                }
            }
        }
    }
    return found;
}

// The kinds of the bench's cases by the handler they name.
std::map<QString, std::multiset<QString>> benchCases()
{
    QProcess bench;
    bench.start(QStringLiteral(FK_BENCH), {QStringLiteral("--list")});
    EXPECT_TRUE(bench.waitForFinished(60000));
    EXPECT_EQ(bench.exitCode(), 0);
    std::map<QString, std::multiset<QString>> cases;
    for (const QString& line : QString::fromUtf8(bench.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() == 3 && !fields[1].isEmpty())
            cases[fields[1]].insert(fields[0]);
    }
    return cases;
}

TEST(Waits, EveryListReportAndExportHasItsBenchRows)
{
    const std::map<QString, std::set<Opens>> found = handlers();
    ASSERT_GE(found.size(), 10u) << "the scan finds the handlers";
    const std::map<QString, std::multiset<QString>> cases = benchCases();
    for (const auto& [handler, opens] : found) {
        const auto it = cases.find(handler);
        if (it == cases.end()) {
            ADD_FAILURE() << handler.toStdString() << " opens a list or export that the bench does not time";
            continue;
        }
        if (opens.count(Opens::List)) {
            EXPECT_GT(it->second.count(QStringLiteral("first page")), 0u) << handler.toStdString();
            EXPECT_GT(it->second.count(QStringLiteral("pdf")), 0u) << handler.toStdString();
        }
        if (opens.count(Opens::Export)) {
            EXPECT_GT(it->second.count(QStringLiteral("workbook")), 0u) << handler.toStdString();
        }
    }
    for (const auto& [handler, kinds] : cases) {
        EXPECT_TRUE(found.count(handler)) << handler.toStdString() << " is named by the bench but opens nothing";
    }
}

} // namespace

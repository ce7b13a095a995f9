#include "company/Compactor.h"

#include "common/Shell.h"
#include "company/ConfirmFileWork.h"
#include "company/FileReplace.h"
#include "platform/base/FileMark.h"
#include "platform/base/OwnerOnly.h"
#include "platform/base/SavedFile.h"
#include "platform/db/Db.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace company {

namespace {

const char* const kEndings[] = {"基本db.mdb", "賃金db.mdb", "評価db.mdb", "賞与db.mdb", "Hydcdb.mdb", "Compdb.mdb"};

const QString kTitle = QStringLiteral("データ最適化の確認");
const ui::WaitText kCompactionWait{QStringLiteral("データの最適化"),
                                   QStringLiteral("データを最適化しています。しばらくお待ちください。")};

void showOutcome(const CompactionOutcome& outcome)
{
    switch (outcome.kind) {
    case CompactionOutcome::Compacted:
        ui::message(outcome.path + QStringLiteral("の最適化に成功しました。"), kTitle);
        break;
    case CompactionOutcome::WorkFileLeft:
        ui::message(outcome.workFile() + QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。"),
                    QStringLiteral("処理の中止"), ui::Icon::Critical);
        break;
    case CompactionOutcome::Failed:
        ui::message(QStringLiteral("最適化に失敗しました。もう一度やり直してください。\nファイル: %1\n%2")
                        .arg(QDir::toNativeSeparators(outcome.path), outcome.reason),
                    QStringLiteral("データ最適化失敗"));
        break;
    }
}

// Why the work file beside `work`'s original could not be made: a folder the
// user may not write to is named, as trying again fails alike.
QString workFileFailure(const QString& work, int error)
{
    const QString lead = QStringLiteral("ワークファイル '%1' を作成できません。\n").arg(work);
    const QString folder = QFileInfo(work).absolutePath();
    if (error == EACCES || error == EPERM)
        return lead + savedfile::folderNotWritable(folder);
    return lead + savedfile::causeOf(error, folder);
}

// Gives the rebuilt file `work` the owner and group of `original`: rebuilt by
// the superuser, an owner-only file would be the superuser's alone, and the
// clerk who owns the company could no longer open it. Where the clerks of a
// group share the company's folder, the file keeps what the original gives the
// group, and one clerk may rebuild another's file: it is then the rebuilding
// clerk's, and its owner goes on using it through the group.
bool keepOwner(const QString& original, const QString& work)
{
    struct stat info {};
    if (::stat(QFile::encodeName(original).constData(), &info) != 0)
        return false;
    const QByteArray rebuilt = QFile::encodeName(work);
    const mode_t groupRights = owneronly::sharedGroupRights(QFileInfo(original).absolutePath(), original);
    const bool ownerUsesGroup = (groupRights & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    if (info.st_uid != ::geteuid() || info.st_gid != ::getegid()) {
        if (::chown(rebuilt.constData(), info.st_uid, info.st_gid) != 0 &&
            !(ownerUsesGroup && ::chown(rebuilt.constData(), uid_t(-1), info.st_gid) == 0))
            return false;
    }
    return owneronly::applyShared(work, groupRights);
}

// The bytes of the pages `source` holds in use: about the size its rebuilt
// file comes out at.
qint64 bytesInUse(db::Database& source)
{
    return source
        .scalar(QStringLiteral("SELECT (page_count - freelist_count) * page_size "
                               "FROM pragma_page_count(), pragma_freelist_count(), pragma_page_size()"))
        .toLongLong();
}

// Rebuilds `source` into `work`, telling `progress`, when given, by the size
// `work` has grown to against `expected` bytes; each thousandth is told once.
void rebuild(db::Database& source, const QString& work, qint64 expected, const Compactor::Progress& progress)
{
    const QByteArray workName = QFile::encodeName(work);
    int told = -1;
    const auto look = [&] {
        struct stat info {};
        if (::stat(workName.constData(), &info) != 0)
            return;
        const int permille =
            int(std::min<qint64>(Compactor::kPermille - 1, info.st_size * Compactor::kPermille / expected));
        if (permille > told) {
            told = permille;
            progress(permille);
        }
    };
    std::optional<db::StatementWatch> watch;
    if (progress && expected > 0)
        watch.emplace(source, look);
    source.execute(QStringLiteral("VACUUM INTO ?"), {work});
}

} // namespace

QStringList Compactor::companyFiles(const QString& folderName)
{
    const QString folder = shell::companyFolder(folderName);
    QStringList files;
    for (const char* ending : kEndings) {
        const QString path = folder + QLatin1Char('/') + folderName + QString::fromUtf8(ending);
        if (QFileInfo(path).isFile())
            files << path;
    }
    return files;
}

CompactionOutcome Compactor::compactFile(const QString& path, const Progress& progress)
{
    CompactionOutcome outcome;
    outcome.path = path;
    // Another copy of the program that has the file open would go on writing
    // into the file replaced; the mark also keeps a copy that compacts the
    // same file from the work file of this one. It is held until the file is
    // replaced and let go after the connection below closed.
    filemark::Mark sole;
    if (const int error = filemark::Mark::take(path, filemark::Mark::Sole, sole)) {
        outcome.kind = CompactionOutcome::Failed;
        outcome.reason =
            error == filemark::Mark::kTakenElsewhere
                ? QStringLiteral(
                      "他のプログラムが使用中です。ほかの利用者やパソコンのふくろう帳でこの会社を閉じてから、もう一度最適化してください。")
                : savedfile::causeOf(error);
        return outcome;
    }
    const QString work = outcome.workFile();
    // The original is only ever replaced by a rename, so a work file of an
    // earlier run that stopped half-way holds nothing anyone needs.
    if (QFileInfo::exists(work) && !QFile::remove(work)) {
        outcome.kind = CompactionOutcome::WorkFileLeft;
        return outcome;
    }
    try {
        db::Database source(path);
        // The rebuilt file takes the original's place: it is owner-only from
        // its creation on, and SQLite fills it as it stands.
        if (!owneronly::createFile(work))
            throw db::DbError(workFileFailure(work, errno));
        if (!keepOwner(path, work))
            throw db::DbError(
                QStringLiteral(
                    "ファイル '%1' の所有者を最適化後のファイルに引き継げません。ファイルの所有者が最適化してください。")
                    .arg(path));
        rebuild(source, work, bytesInUse(source), progress);
        source.close();
    } catch (const db::DbError& error) {
        QFile::remove(work); // an unfinished work file of this run
        outcome.kind = CompactionOutcome::Failed;
        outcome.reason = error.description();
        return outcome;
    }
    if (const int error = replaceFile(work, path)) {
        outcome.kind = CompactionOutcome::Failed;
        outcome.reason = savedfile::causeOf(error);
    }
    return outcome;
}

bool Compactor::compactCompanyFiles(const QString& folderName)
{
    if (folderName.isEmpty()) {
        ui::message(QStringLiteral("最適化するデータを指定してください。"), kTitle);
        return false;
    }
    // A folder without a company's files would close the dialog as if done.
    if (companyFiles(folderName).isEmpty()) {
        ui::message(QStringLiteral("『%1』にはデータベース ファイルが見つかりません。\n最適化するものはありません。")
                        .arg(folderName),
                    kTitle, ui::Icon::Exclamation);
        return false;
    }
    // Rebuilding a file under a live connection would lose what it writes.
    if (!confirmFileWork(folderName, kTitle,
                         QStringLiteral("『%1』は現在使用中ですが、閉じて最適化しますか？").arg(folderName),
                         QStringLiteral("『%1』を最適化します。").arg(folderName)))
        return false;
    // Each file is rebuilt in a worker and its outcome shown before the next.
    const QStringList files = companyFiles(folderName);
    for (int i = 0; i < files.size(); ++i) {
        const QString line =
            QStringLiteral("ファイル %1 / %2：%3").arg(i + 1).arg(files.size()).arg(QFileInfo(files.at(i)).fileName());
        showOutcome(ui::runInWorker(nullptr, kCompactionWait, [&](const ui::WaitProgress& progress) {
            progress.tell(line, 0, kPermille);
            return compactFile(files.at(i), [&](int permille) { progress.tell(line, permille, kPermille); });
        }));
    }
    return true;
}

} // namespace company

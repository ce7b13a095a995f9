#include "company/Backup.h"

#include "common/Shell.h"
#include "company/Compactor.h"
#include "company/ConfirmFileWork.h"
#include "platform/base/FileMark.h"
#include "platform/base/OwnerOnly.h"
#include "platform/base/SavedFile.h"
#include "platform/db/Db.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace company {

namespace {

// Why a backup could not be made, in the user's words.
struct BackupFailure {
    QString reason;
};

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void failReading(const QString& path, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        throw BackupFailure{QStringLiteral("ファイル「%1」が見つかりません。").arg(shown(path))};
    case EACCES:
    case EPERM:
        throw BackupFailure{QStringLiteral("ファイル「%1」を読む権限がありません。").arg(shown(path))};
    case EIO:
        throw BackupFailure{
            QStringLiteral("ファイル「%1」の読み込み中にディスクのエラーが発生しました。").arg(shown(path))};
    default:
        throw BackupFailure{
            QStringLiteral("ファイル「%1」を読み込めません。(%2)").arg(shown(path), qt_error_string(error))};
    }
}

// A folder whose entries cannot be read lists none: copied as an empty one,
// it would take the place of the earlier copy's files.
void requireReadableFolder(const QString& folder)
{
    DIR* entries = ::opendir(QFile::encodeName(folder).constData());
    if (!entries) {
        const int error = errno;
        if (error == EACCES || error == EPERM)
            throw BackupFailure{QStringLiteral("フォルダ「%1」を読む権限がありません。").arg(shown(folder))};
        throw BackupFailure{
            QStringLiteral("フォルダ「%1」を読み込めません。(%2)").arg(shown(folder), qt_error_string(error))};
    }
    ::closedir(entries);
}

// A failure to write into the target is told by the system's cause and the
// target folder the user chose: the hidden folder the copy is made in means
// nothing to the user.
[[noreturn]] void failWriting(const QString& target, int error)
{
    throw BackupFailure{savedfile::causeOf(error, target) + QStringLiteral("\n保存先: ") + shown(target)};
}

// A failure to write the file or folder `copy` into the new folder `into`
// names it too, by its path there, which is its original's path in the
// company folder (`kind` says which it is): a name the target's disk cannot
// hold (a USB stick's file system refuses some characters) fails the backup,
// and the user has to know which entry to rename.
[[noreturn]] void failWritingEntry(const QString& target, const QString& kind, const QString& into, const QString& copy,
                                   int error)
{
    throw BackupFailure{savedfile::causeOf(error, QFileInfo(copy).absolutePath()) +
                        QStringLiteral("\n%1: %2").arg(kind, shown(QDir(into).relativeFilePath(copy))) +
                        QStringLiteral("\n保存先: ") + shown(target)};
}

class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int fd() const { return m_fd; }
    // Closes the file; the error number of a close that failed, else 0.
    int close()
    {
        const int closed = ::close(m_fd);
        m_fd = -1;
        return closed == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Names of the files at the top of a company folder `folder`.
class CompanyNames {
public:
    explicit CompanyNames(const QString& folder)
    {
        const db::CompanyFileSet files = db::CompanyFileSet::inFolder(folder);
        for (const QString& path :
             {files.evaluation(), files.basic(), files.competency(), files.viewpoint(), files.wage(), files.bonus()})
            m_databases << QFileInfo(path).fileName();
    }

    bool isDatabase(const QString& name) const { return m_databases.contains(name); }

    // SQLite's own files beside a database file: its rollback journal, its
    // write-ahead log and that log's index, and the super-journal of a
    // transaction over several files. Each belongs to the moment it was
    // written at: played back over a copy of another moment, a journal rolls
    // the copy back to before it.
    bool isJournal(const QString& name) const
    {
        return std::any_of(m_databases.begin(), m_databases.end(),
                           [&](const QString& database) { return isJournalOf(name, database); });
    }

    // A compaction's work file beside a database file, and the work file's
    // journal: what a compaction left unfinished when its program was killed
    // (the next compaction removes it), no part of the company's data.
    bool isWorkFile(const QString& name) const
    {
        return std::any_of(m_databases.begin(), m_databases.end(), [&](const QString& database) {
            const QString work = compactionWorkFile(database);
            return name == work || isJournalOf(name, work);
        });
    }

    // Whether the file `name` is no part of the company's data: a journal or
    // a compaction's work file.
    bool isWorkOrJournal(const QString& name) const { return isJournal(name) || isWorkFile(name); }

private:
    static bool isJournalOf(const QString& name, const QString& database)
    {
        if (!name.startsWith(database + QLatin1Char('-')))
            return false;
        const QString ending = name.mid(database.size() + 1);
        return ending == QLatin1String("journal") || ending == QLatin1String("wal") || ending == QLatin1String("shm") ||
               ending.startsWith(QLatin1String("mj"));
    }

    QStringList m_databases;
};

// What a backup tells as it goes (Backup::Progress), step by step. The bar
// counts kibibytes of the database files, once as they are copied and once
// as their copies are checked; the other files, most often a few notes, are
// counted on the line alone.
class BackupTelling {
public:
    explicit BackupTelling(const Backup::Progress& progress) : m_progress(progress) {}

    void copyingDatabases(qint64 bytes)
    {
        m_databaseBytes = bytes;
        m_step = Step::Databases;
        tellCopied();
    }
    // The check of the copy of `file`, after copies of `bytesChecked` were
    // checked. SQLite checks a file in one step of its machine, which tells
    // nothing on the way.
    void checking(const QString& file, qint64 bytesChecked)
    {
        m_step = Step::Check;
        tell(2, QStringLiteral("コピーの確認（%1）").arg(file), units(m_databaseBytes + bytesChecked));
    }
    void copyingOthers()
    {
        m_step = Step::Others;
        tell(3, QStringLiteral("その他のファイルのコピー"), barCount());
    }

    // Bytes of a file written into the copy.
    void wrote(qint64 bytes)
    {
        if (m_step != Step::Databases)
            return;
        const qint64 before = megabytes(m_copiedBytes);
        m_copiedBytes += bytes;
        if (megabytes(m_copiedBytes) != before)
            tellCopied();
    }
    // A file copied whole.
    void copiedFile()
    {
        if (m_step != Step::Others)
            return;
        ++m_otherFiles;
        tell(3, QStringLiteral("その他のファイルのコピー（%1 ファイル）").arg(m_otherFiles), barCount());
    }

private:
    enum class Step { Databases, Check, Others };
    static constexpr int kSteps = 3;
    static constexpr qint64 kMegabyte = 1024 * 1024;

    static qint64 megabytes(qint64 bytes) { return (bytes + kMegabyte - 1) / kMegabyte; }
    static int units(qint64 bytes) { return int((bytes + 1023) / 1024); }
    int barCount() const { return std::max(1, 2 * units(m_databaseBytes)); }

    void tellCopied() const
    {
        tell(1,
             QStringLiteral("データベースのコピー（%1 / %2 MB）")
                 .arg(megabytes(m_copiedBytes))
                 .arg(megabytes(m_databaseBytes)),
             units(m_copiedBytes));
    }
    void tell(int step, const QString& what, int done) const
    {
        if (m_progress)
            m_progress(QStringLiteral("手順 %1 / %2：%3").arg(step).arg(kSteps).arg(what), done, barCount());
    }

    Backup::Progress m_progress;
    Step m_step = Step::Databases;
    qint64 m_databaseBytes = 0;
    qint64 m_copiedBytes = 0;
    int m_otherFiles = 0;
};

// A database file of the company and its copy in the new folder.
struct HeldCopy {
    QString original;
    QString copy;
    qint64 bytes; // of the original as the copy read it
};

// Copies the whole set of a company's files into the new folder `into`, for
// a backup made at `target`.
class SetCopy {
public:
    using LeaveOut = std::function<bool(const QString& name)>;

    SetCopy(const QString& target, const QString& into, BackupTelling& telling)
        : m_target(target), m_into(into), m_telling(telling)
    {
    }

    // Copies into the new folder the files at the top of `from` that
    // `snapshot` holds, as it reads them. Returns the copies, each with the
    // file it copies.
    QList<HeldCopy> copyHeld(const db::FileSnapshot& snapshot, const QString& from)
    {
        requireReadableFolder(from);
        QFileInfoList held = QDir(from).entryInfoList(QDir::Files | QDir::Hidden);
        held.removeIf([&](const QFileInfo& entry) { return !snapshot.holds(entry.filePath()); });
        m_telling.copyingDatabases(
            std::accumulate(held.begin(), held.end(), qint64(0),
                            [](qint64 sum, const QFileInfo& entry) { return sum + entry.size(); }));
        QList<HeldCopy> copies;
        for (const QFileInfo& entry : held) {
            const QString copy = m_into + QLatin1Char('/') + entry.fileName();
            writeFile(copy, groupRightsOf(entry.filePath()),
                      [&](const Write& write) { snapshot.read(entry.filePath(), write); });
            copies.append({entry.filePath(), copy, entry.size()});
        }
        return copies;
    }

    // Copies into the new folder every file and folder of `from` that it
    // lacks, and into the folders both hold what the new one lacks, so that
    // files copied first win; of the files at the top of `from`, those
    // `leaveOut` names are left out. Copied files are owner-only (but for what
    // a target the group shares gives the group: groupRightsOf) and synced to
    // disk.
    void copyMissing(const QString& from, const LeaveOut& leaveOut = {})
    {
        copyMissingWithin(from, m_into, leaveOut, {});
    }

private:
    // copyMissing below the folders `within` (each as its real path), which
    // hold `from`. A link to a folder is followed, as a copy of the folder
    // would be, unless it leads back to `from` or a folder holding it: such
    // a link (a company folder linked into itself) would copy the company
    // again at every level, until the system refuses the path, so it is
    // copied as the link it is.
    void copyMissingWithin(const QString& from, const QString& to, const LeaveOut& leaveOut, QStringList within)
    {
        within << QFileInfo(from).canonicalFilePath();
        requireReadableFolder(from);
        const auto entries = QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo& entry : entries) {
            const QFileInfo destination(to + QLatin1Char('/') + entry.fileName());
            if (entry.isDir() && entry.isSymLink() && leadsBack(entry.canonicalFilePath(), within)) {
                if (!destination.exists() && !destination.isSymLink())
                    copyLink(entry.filePath(), destination.filePath());
            } else if (destination.isSymLink()) {
                // A link copied before is never written through.
                continue;
            } else if (entry.isDir()) {
                if (!destination.exists())
                    makeFolder(destination.filePath(), entry.filePath());
                if (destination.isDir())
                    copyMissingWithin(entry.filePath(), destination.filePath(), {}, within);
            } else if (!destination.exists() && !(leaveOut && leaveOut(entry.fileName()))) {
                copyFile(entry.filePath(), destination.filePath());
            }
        }
        if (const int error = savedfile::syncFolder(to))
            failWriting(m_target, error);
    }

    // Whether the folder `target` is one of the folders `within` or holds one.
    static bool leadsBack(const QString& target, const QStringList& within)
    {
        return std::any_of(within.begin(), within.end(), [&](const QString& folder) {
            return folder == target || folder.startsWith(target.endsWith(u'/') ? target : target + u'/');
        });
    }

    // Makes the link `to` with the target the link `from` names, as written.
    void copyLink(const QString& from, const QString& to) const
    {
        std::vector<char> target(PATH_MAX + 1);
        const ssize_t length = ::readlink(QFile::encodeName(from).constData(), target.data(), target.size() - 1);
        if (length < 0)
            failReading(from, errno);
        target[size_t(length)] = '\0';
        if (::symlink(target.data(), QFile::encodeName(to).constData()) != 0)
            failWritingFolder(to, errno);
    }

    using Write = std::function<void(const char*, qsizetype)>;

    // What a copy of `original` gives its group in the target: what the
    // original gives it, where the clerks of the group share the target.
    mode_t groupRightsOf(const QString& original) const { return owneronly::sharedGroupRights(m_target, original); }

    void makeFolder(const QString& path, const QString& original) const
    {
        errno = 0;
        if (!owneronly::makeSharedFolder(path, groupRightsOf(original)))
            failWritingFolder(path, errno != 0 ? errno : EIO);
    }

    void copyFile(const QString& from, const QString& to)
    {
        FileHandle in(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
        if (in.fd() < 0)
            failReading(from, errno);
        writeFile(to, groupRightsOf(from), [&](const Write& write) {
            m_buffer.resize(kBlockBytes);
            for (;;) {
                const ssize_t read = ::read(in.fd(), m_buffer.data(), m_buffer.size());
                if (read < 0 && errno == EINTR)
                    continue;
                if (read < 0)
                    failReading(from, errno);
                if (read == 0)
                    break;
                write(m_buffer.data(), read);
            }
        });
    }

    // Makes the owner-only file `to` (with the group's `groupRights`) of the
    // bytes `fill` hands on, synced.
    void writeFile(const QString& to, mode_t groupRights, const std::function<void(const Write&)>& fill)
    {
        FileHandle out(
            ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
        // The umask may have taken more than the others' rights.
        if (out.fd() < 0 || ::fchmod(out.fd(), S_IRUSR | S_IWUSR | (groupRights & (S_IRGRP | S_IWGRP))) != 0)
            failWritingFile(to, errno);
        fill([&](const char* data, qsizetype size) {
            if (const int error = savedfile::writeAll(out.fd(), data, size))
                failWritingFile(to, error);
            m_telling.wrote(size);
        });
        if (::fsync(out.fd()) != 0)
            failWritingFile(to, errno);
        if (const int error = out.close())
            failWritingFile(to, error);
        m_telling.copiedFile();
    }

    [[noreturn]] void failWritingFile(const QString& copy, int error) const
    {
        failWritingEntry(m_target, QStringLiteral("ファイル"), m_into, copy, error);
    }
    [[noreturn]] void failWritingFolder(const QString& copy, int error) const
    {
        failWritingEntry(m_target, QStringLiteral("フォルダ"), m_into, copy, error);
    }

    static constexpr qsizetype kBlockBytes = 1024 * 1024;
    QString m_target;
    QString m_into;
    BackupTelling& m_telling;
    std::vector<char> m_buffer;
};

// Puts the complete copy `staged` in the place of `final`, where an earlier
// copy stands. The two folders are exchanged in one step, so that `staged`
// then holds the earlier copy. A file system that cannot exchange them (some
// of those on removable and network disks) renames the earlier copy to
// `aside`, an empty folder, first, and renames it back when the new copy
// cannot take its name; should that fail too, `aside` is kept with it.
void replaceEarlier(const QString& staged, const QString& final, QTemporaryDir& aside, const QString& target)
{
    const QByteArray from = QFile::encodeName(staged);
    const QByteArray to = QFile::encodeName(final);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return;
    if (errno != EINVAL && errno != ENOSYS)
        failWriting(target, errno);
    const QByteArray asideName = QFile::encodeName(aside.path());
    if (std::rename(to.constData(), asideName.constData()) != 0)
        failWriting(target, errno);
    if (std::rename(from.constData(), to.constData()) != 0) {
        const int error = errno;
        if (std::rename(asideName.constData(), to.constData()) != 0) {
            aside.setAutoRemove(false);
            throw BackupFailure{savedfile::causeOf(error, target) +
                                QStringLiteral("\n前のバックアップは「%1」にあります。").arg(shown(aside.path()))};
        }
        failWriting(target, error);
    }
}

// A hidden folder in `target` whose name begins with `prefix`, removed with
// what it holds when it goes.
QTemporaryDir hiddenFolder(const QString& target, const QString& prefix)
{
    errno = 0;
    QTemporaryDir folder(target + QStringLiteral("/.") + prefix + QStringLiteral("-XXXXXX"));
    if (!folder.isValid())
        failWriting(target, errno != 0 ? errno : EIO);
    return folder;
}

// The hidden folders of a backup of `name`: `.<name>-new-XXXXXX` and
// `.<name>-old-XXXXXX` (hiddenFolder).
bool isHiddenFolderOf(const QString& entry, const QString& name)
{
    constexpr int kUniqueLetters = 6;
    for (const QString& kind : {QStringLiteral("-new-"), QStringLiteral("-old-")}) {
        const QString prefix = QLatin1Char('.') + name + kind;
        if (entry.size() == prefix.size() + kUniqueLetters && entry.startsWith(prefix))
            return true;
    }
    return false;
}

bool isEmptyFolder(const QString& path)
{
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// What backups of `name` that stopped part-way (the program killed, the
// computer off) left in `target`: their hidden folders, each as large as a
// copy of the company, which would fill the disk one stopped backup after
// another. An earlier copy that such a backup had moved aside, its place
// `final` still empty, is put back there; the others are removed. A folder
// another copy of the program is backing up into carries that backup's mark
// and is left alone.
void clearStoppedBackups(const QString& target, const QString& name, const QString& final)
{
    const QFileInfoList entries = QDir(target).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !isHiddenFolderOf(entry.fileName(), name) ||
            filemark::Mark::heldElsewhere(entry.filePath()))
            continue;
        const QFileInfo place(final);
        const bool earlierAside = entry.fileName().startsWith(QLatin1Char('.') + name + QStringLiteral("-old-")) &&
                                  !isEmptyFolder(entry.filePath());
        if (earlierAside && !place.exists() && !place.isSymLink() &&
            std::rename(QFile::encodeName(entry.filePath()).constData(), QFile::encodeName(final).constData()) == 0)
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}

// Marks the hidden folder `folder` as one a backup is being made in, so that
// another copy's clearStoppedBackups leaves it alone; a file system without
// such marks leaves it unmarked.
filemark::Mark markInUse(const QTemporaryDir& folder)
{
    filemark::Mark mark;
    filemark::Mark::take(folder.path(), filemark::Mark::InUse, mark);
    return mark;
}

// Copies the company folder `source` into `staged`: first its database files
// as they stand at one moment, held against every writer (this program's and
// other copies') only until they are copied, then everything else but
// SQLite's journals and a killed compaction's work files as it stands. A
// wage or bonus file the connection left out (no database), and a damaged
// database file (a page overwritten by a disk error), fail the copy: it would
// take the place of an earlier, whole one without a word. The pages are
// checked on the copies, which the copying has just read into the system's
// cache, once the writers are free again: the check reads every page,
// seconds on a large evaluation file.
void copyCompanyFiles(const QString& source, const QString& staged, const QString& target, const CompanyNames& names,
                      BackupTelling& telling)
{
    SetCopy copy(target, staged, telling);
    QList<HeldCopy> copies;
    {
        db::CompanyConnection connection;
        connection.open(db::CompanyFileSet::inFolder(source));
        connection.checkOptionalFiles();
        const db::FileSnapshot snapshot(connection.database());
        copies = copy.copyHeld(snapshot, source);
    }
    qint64 checked = 0;
    for (const HeldCopy& held : copies) {
        telling.checking(QFileInfo(held.original).fileName(), checked);
        db::Database(held.copy).requireWhole(held.original);
        checked += held.bytes;
    }
    telling.copyingOthers();
    copy.copyMissing(source, [&](const QString& file) { return names.isWorkOrJournal(file); });
}

// Copies the company folder `source` to `final` in `target`: the whole set
// of its files is copied into a hidden folder in `target` and replaces an
// earlier copy in one step, so that a failure at any file leaves the earlier
// copy as it was. Files only the earlier copy holds are kept, as a copy over
// it would keep them (notes put beside the files, exports the company folder
// no longer holds), but for database files, their journals and compaction
// work files: the set's database files are the company's alone.
void copySet(const QString& source, const QString& target, const QString& final, BackupTelling& telling)
{
    clearStoppedBackups(target, QFileInfo(final).fileName(), final);
    const QFileInfo earlier(final);
    const bool replacing = earlier.exists() || earlier.isSymLink();
    // Only a folder of the program's is replaced, never what a link points to.
    if (replacing && (!earlier.isDir() || earlier.isSymLink()))
        throw BackupFailure{
            QStringLiteral("保存先に会社のフォルダと同じ名前のファイルがあります。\n保存先: %1").arg(shown(final))};
    const QString name = earlier.fileName();
    // The earlier copy is in `staged` after the exchange, or in `aside`:
    // both go with what they hold, and so does a failed copy.
    QTemporaryDir staged = hiddenFolder(target, name + QStringLiteral("-new"));
    // The copy is owner-only, but where the clerks of the company's group
    // share the target: they go on using it, and backing the company up over it.
    if (!owneronly::applyShared(staged.path(), owneronly::sharedGroupRights(target, source)))
        failWriting(target, errno);
    QTemporaryDir aside = hiddenFolder(target, name + QStringLiteral("-old"));
    const filemark::Mark stagedMark = markInUse(staged);
    const filemark::Mark asideMark = markInUse(aside);
    const CompanyNames names(source);
    copyCompanyFiles(source, staged.path(), target, names, telling);
    if (replacing) {
        SetCopy(target, staged.path(), telling).copyMissing(final, [&](const QString& file) {
            return names.isDatabase(file) || names.isWorkOrJournal(file);
        });
        replaceEarlier(staged.path(), final, aside, target);
    } else if (std::rename(QFile::encodeName(staged.path()).constData(), QFile::encodeName(final).constData()) != 0) {
        failWriting(target, errno);
    }
    if (const int error = savedfile::syncFolder(target))
        failWriting(target, error);
}

// A target that is the Data folder itself or lies inside the company folder
// would copy the folder onto or into itself.
bool overlaps(const QString& sourceFolder, const QString& target, const QString& folderName)
{
    const QString source = QFileInfo(sourceFolder).canonicalFilePath();
    const QString into = QFileInfo(target).canonicalFilePath() + QLatin1Char('/') + folderName;
    return into == source || into.startsWith(source + QLatin1Char('/'));
}

void copyCompanyFolder(const QString& folderName, const QString& target, BackupTelling& telling)
{
    const QString source = shell::companyFolder(folderName);
    if (!QFileInfo(source).isDir())
        throw BackupFailure{QStringLiteral("会社のフォルダ「%1」が見つかりません。").arg(shown(source))};
    if (!QFileInfo(target).isDir())
        failWriting(target, ENOENT);
    if (overlaps(source, target, folderName))
        throw BackupFailure{
            QStringLiteral("会社のフォルダをそのフォルダ自身やその中にはバックアップできません。\n保存先: %1")
                .arg(shown(target))};
    copySet(source, target, target + QLatin1Char('/') + folderName, telling);
}

const QString kTitle = QStringLiteral("バックアップの確認");
const ui::WaitText kBackupWait{QStringLiteral("バックアップ"),
                               QStringLiteral("データをバックアップしています。しばらくお待ちください。")};

} // namespace

QString Backup::defaultTarget()
{
    return shell::backupFolder();
}

MaybeRefusal Backup::targetRefusal(const QString& folder)
{
    try {
        if (!QFileInfo(folder).isDir())
            failWriting(folder, ENOENT);
        // Whether a file can be made there is known only by making one: the
        // folder's mode does not tell of a read-only disk, nor of the rights
        // the superuser has.
        hiddenFolder(folder, QStringLiteral("probe"));
        return std::nullopt;
    } catch (const BackupFailure& failure) {
        return Refusal{QStringLiteral("バックアップ先の準備ができていません。\n") + failure.reason, kTitle,
                       ui::Icon::Exclamation};
    }
}

bool Backup::copyCompany(const QString& folderName, const QString& target, QString* failure, const Progress& progress)
{
    try {
        BackupTelling telling(progress);
        copyCompanyFolder(folderName, target, telling);
        return true;
    } catch (const BackupFailure& error) {
        if (failure)
            *failure = error.reason;
        return false;
    } catch (const db::DbError& error) {
        if (failure)
            *failure = error.description();
        return false;
    }
}

bool Backup::run(const QString& folderName, const QString& target)
{
    if (folderName.isEmpty()) {
        ui::message(QStringLiteral("バックアップするデータを選択してください。"), kTitle);
        return false;
    }
    // The files are copied only once no connection holds them.
    if (!confirmFileWork(folderName, kTitle,
                         QStringLiteral("『%1』は現在使用中ですが、閉じてバックアップしますか？").arg(folderName),
                         QStringLiteral("『%1』をバックアップします。").arg(folderName)))
        return false;
    QString failure;
    const bool copied = ui::runInWorker(nullptr, kBackupWait, [&](const ui::WaitProgress& progress) {
        return copyCompany(folderName, target, &failure,
                           [&](const QString& line, int done, int count) { progress.tell(line, done, count); });
    });
    if (!copied)
        ui::message(QStringLiteral("バックアップに失敗しました。\n") + failure, kTitle, ui::Icon::Exclamation);
    return copied;
}

} // namespace company

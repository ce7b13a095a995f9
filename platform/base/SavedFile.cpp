#include "platform/base/SavedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace savedfile {

namespace {

// Writers (a PDF's) hand over a few bytes at a time; the system gets them in
// blocks of this size, as from a buffered QFile.
constexpr qsizetype kBlockBytes = 16 * 1024;

} // namespace

QString causeOf(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクがいっぱいです。");
    case EACCES:
    case EPERM:
        return QStringLiteral("書き込む権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクには書き込めません。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("保存先のフォルダーがありません。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが発生しました。");
    default:
        return QStringLiteral("ファイルを書き込めません。(%1)").arg(QString::fromLocal8Bit(std::strerror(errorNumber)));
    }
}

QString causeOf(int errorNumber, const QString& folder)
{
    const bool noSuchEntry = errorNumber == ENOENT || errorNumber == ENOTDIR;
    if (noSuchEntry && QFileInfo(folder).isDir())
        return QStringLiteral("この名前は保存先では使えません。");
    return causeOf(errorNumber);
}

QString folderNotWritable(const QString& folder)
{
    return QStringLiteral("フォルダ「%1」に書き込めません。フォルダに書き込む権限があるか確かめてください。")
        .arg(QDir::toNativeSeparators(folder));
}

int writeAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        data += written;
        size -= written;
    }
    return 0;
}

int syncToDisk(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return synced;
}

int syncFolder(const QString& path)
{
    const int error = syncToDisk(path);
    switch (error) {
    case EIO:
    case ENOSPC:
    case EDQUOT:
        return error;
    default:
        return 0;
    }
}

int replaceWith(const QString& written, const QString& target)
{
    if (const int synced = syncToDisk(written))
        return synced;
    return ::rename(QFile::encodeName(written).constData(), QFile::encodeName(target).constData()) == 0 ? 0 : errno;
}

Writer::Writer(const QString& path) : m_file(path) {}

Writer::~Writer()
{
    discard();
}

bool Writer::open()
{
    const QFileInfo target(m_file.fileName());
    if (!QFileInfo(target.absolutePath()).isDir())
        return fail(ENOENT);
    if (target.isDir())
        return fail(EISDIR);
    // An earlier file that may not be written is not replaced, though its
    // folder would take a new file of its name; the system tells why: a disk
    // mounted read-only, or the file's permissions.
    if (target.exists() && ::access(QFile::encodeName(target.filePath()).constData(), W_OK) != 0) {
        m_targetRefused = true;
        return fail(errno);
    }
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(errno != 0 ? errno : EACCES);
    // The temporary file takes an earlier file's mode, or the umask's: the
    // saved file holds personal data, so only its owner may read it.
    if (::fchmod(m_file.handle(), S_IRUSR | S_IWUSR) != 0) {
        const int error = errno;
        discard();
        return fail(error);
    }
    m_gathered.reserve(kBlockBytes);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 Writer::readData(char*, qint64)
{
    return -1;
}

qint64 Writer::writeData(const char* data, qint64 size)
{
    if (failed())
        return -1;
    m_gathered.append(data, size);
    if (m_gathered.size() >= kBlockBytes && !writeGathered())
        return -1;
    return size;
}

bool Writer::writeGathered()
{
    if (const int error = writeAll(m_file.handle(), m_gathered.constData(), m_gathered.size()))
        return fail(error);
    m_gathered.clear();
    return true;
}

bool Writer::commit()
{
    if (!m_file.isOpen())
        return false;
    if (failed() || !writeGathered() || ::fsync(m_file.handle()) != 0) {
        fail(errno);
        discard();
        return false;
    }
    QIODevice::close();
    errno = 0;
    if (!m_file.commit())
        return fail(errno != 0 ? errno : EIO);
    return true;
}

void Writer::close()
{
    discard();
}

void Writer::discard()
{
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit();
    }
    m_gathered.clear();
    if (isOpen())
        QIODevice::close();
}

bool Writer::fail(int errorNumber)
{
    if (m_errorNumber == 0)
        m_errorNumber = errorNumber != 0 ? errorNumber : EIO;
    return false;
}

// The earlier file that may not be written is named itself: its folder
// would take a new file, so naming the folder would send the user to look
// for the cause where there is none.
QString Writer::errorText() const
{
    const QFileInfo target(m_file.fileName());
    const QString cause = causeOf(m_errorNumber, target.absolutePath());
    if (m_targetRefused)
        return cause + QStringLiteral("\n保存先のファイル: ") + QDir::toNativeSeparators(target.absoluteFilePath());
    return cause + QStringLiteral("\n保存先: ") + QDir::toNativeSeparators(target.absolutePath());
}

} // namespace savedfile

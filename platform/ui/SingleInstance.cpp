#include "platform/ui/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace ui {
namespace {

// The user's runtime folder keeps the locks of different users apart.
QString lockFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString lockPathFor(const QString& key)
{
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return QDir(lockFolder()).filePath(QStringLiteral("fukurou-%1.lock").arg(QString::fromLatin1(digest)));
}

} // namespace

SingleInstance::SingleInstance(const QString& key)
    : m_path(lockPathFor(key.isEmpty() ? QCoreApplication::applicationDirPath() : key))
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return true;
    m_lock = std::make_unique<QLockFile>(m_path);
    // A lock is stale only when its process is gone, however long it has run.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    // Only another running instance's lock refuses the start. A lock file that
    // cannot be written (a full or read-only temporary folder, where the
    // runtime folder lies when the desktop names none) cannot tell, and must
    // not keep the program from starting with "すでに起動されています。".
    return m_lock->error() != QLockFile::LockFailedError;
}

} // namespace ui

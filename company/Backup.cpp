#include "company/Backup.h"

#include "common/Shell.h"
#include "company/ConfirmFileWork.h"
#include "company/FileReplace.h"
#include "platform/base/OwnerOnly.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace company {

namespace {

// Copies one file so that an earlier copy at the destination is replaced only
// by a complete new one. The copy is owner-only whatever the original's mode.
bool copyFile(const QString& from, const QString& to)
{
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    const bool copied = QFile::copy(from, part) && owneronly::apply(part) && replaceFile(part, to);
    if (!copied)
        QFile::remove(part);
    return copied;
}

bool copyFolder(const QString& from, const QString& to)
{
    if (!owneronly::makeFolder(to))
        return false;
    const auto entries = QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        const QString destination = to + QLatin1Char('/') + entry.fileName();
        if (!(entry.isDir() ? copyFolder(entry.filePath(), destination) : copyFile(entry.filePath(), destination)))
            return false;
    }
    return true;
}

// A target that is the Data folder itself or lies inside the company folder
// would copy the folder onto or into itself.
bool overlaps(const QString& sourceFolder, const QString& target, const QString& folderName)
{
    const QString source = QFileInfo(sourceFolder).canonicalFilePath();
    const QString into = QFileInfo(target).canonicalFilePath() + QLatin1Char('/') + folderName;
    return into == source || into.startsWith(source + QLatin1Char('/'));
}

const QString kTitle = QStringLiteral("バックアップの確認");
const ui::WaitText kBackupWait{QStringLiteral("バックアップ"),
                               QStringLiteral("データをバックアップしています。しばらくお待ちください。")};

} // namespace

QString Backup::defaultTarget()
{
    return shell::backupFolder();
}

bool Backup::targetReady(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

bool Backup::copyCompany(const QString& folderName, const QString& target)
{
    const QString source = shell::companyFolder(folderName);
    if (!QFileInfo(source).isDir() || !QFileInfo(target).isDir() || overlaps(source, target, folderName))
        return false;
    return copyFolder(source, target + QLatin1Char('/') + folderName);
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
    const bool copied = ui::runInWorker(nullptr, kBackupWait, [&] { return copyCompany(folderName, target); });
    if (!copied)
        ui::message(QStringLiteral("バックアップに失敗しました。"), kTitle, ui::Icon::Exclamation);
    return copied;
}

} // namespace company

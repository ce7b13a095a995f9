/*
 * Runs the opening of a company in a worker thread and translates the progress of its index
 * building into lines and positions for the wait window.
 */
#include "company/IndexProgressWindow.h"

#include "platform/ui/Wait.h"

namespace company {

namespace {

const ui::WaitText kOpeningWait{QStringLiteral("会社の指定"),
                                QStringLiteral("会社のデータを開いています。しばらくお待ちください。")};

} // namespace

QString indexProgressLine(int index, int count)
{
    return QStringLiteral("索引を作成しています… %1 / %2").arg(index).arg(count);
}

OpenOutcome openWithProgressWindow(QWidget* opener, const QString& folderName)
{
    return ui::runInWorker(opener, kOpeningWait, [&](const ui::WaitProgress& progress) {
        return CompanyOpener::open(folderName, [&progress](int count, const IndexBuild& build) {
            // Told before the build starts, because buildIndexes first opens its connection and
            // drops retired indexes.
            progress.tell(indexProgressLine(1, count), 0, count);
            build([&progress](int index, int total) {
                // The position counts finished indexes: while 3 of 15 is being made, it stands at
                // 2 of 15.
                progress.tell(indexProgressLine(index, total), index - 1, total);
            });
        });
    });
}

} // namespace company

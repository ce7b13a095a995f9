#include "company/IndexProgressWindow.h"

#include "platform/ui/Wait.h"

namespace company {

namespace {

const ui::WaitText kIndexWait{QStringLiteral("索引の作成"),
                              QStringLiteral("評価データのファイルに索引を追加しています。しばらくお待ちください。")};

} // namespace

QString indexProgressLine(int index, int count)
{
    return QStringLiteral("索引を作成しています… %1 / %2").arg(index).arg(count);
}

void buildWithProgressWindow(QWidget* opener, int count, const IndexBuild& build)
{
    ui::runInWorker(opener, kIndexWait, [&](const ui::WaitProgress& progress) {
        progress.tell(indexProgressLine(1, count), 0, count);
        build([&progress](int index, int total) { progress.tell(indexProgressLine(index, total), index - 1, total); });
    });
}

} // namespace company

#include "evaluation/adjustment/FormParts.h"

#include "platform/report/Layout.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QLabel>

namespace adjustment {

QComboBox* choiceList(QWidget* parent, QLabel* label, double left, double top, double width, double height)
{
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    ui::setGeometryTwips(list, left, top, width, height);
    ui::labelFor(label, list);
    return list;
}

void fillChoices(QComboBox* list, const db::Recordset& rows)
{
    list->clear();
    for (int row = 0; row < rows.recordCount(); ++row)
        list->addItem(rows.value(row, 1).toString(), rows.value(row, 0).toString());
    list->setCurrentIndex(-1);
}

QString chosenCode(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentData().toString();
}

QString chosenText(const QComboBox* list)
{
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

void showRefusal(const Refusal& refusal)
{
    ui::message(refusal.text, refusal.title, refusal.icon);
}

bool refused(const std::optional<Refusal>& refusal)
{
    if (refusal)
        showRefusal(*refusal);
    return refusal.has_value();
}

namespace {

// The description of the failure of `work` under the hourglass; nothing when it ran through.
std::optional<QString> failureOf(const std::function<void()>& work)
{
    ui::BusyCursor busy;
    try {
        work();
        return std::nullopt;
    } catch (const db::DbError& error) {
        return error.description();
    } catch (const report::ReportError& error) {
        return error.description();
    }
}

} // namespace

bool runTransaction(const std::function<void()>& work)
{
    if (!failureOf(work))
        return true;
    ui::message(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。"), QStringLiteral("取消"),
                ui::Icon::Information);
    return false;
}

bool runHandler(const std::function<void()>& work)
{
    const std::optional<QString> failure = failureOf(work);
    if (failure)
        ui::message(*failure);
    return !failure;
}

} // namespace adjustment

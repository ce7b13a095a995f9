#include "evaluation/adjustment/FormParts.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

namespace adjustment {

QGroupBox* frame(QWidget* parent, const QString& caption)
{
    auto* box = ui::captioned<QGroupBox>(parent, caption);
    box->setStyleSheet(QStringLiteral("QGroupBox::title { padding-right: 4px; }"));
    return box;
}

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

} // namespace adjustment

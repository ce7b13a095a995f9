#include "personnel/record/RecordFields.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ShownColumns.h"

#include <QLabel>

namespace personnel {

MasterCombo::MasterCombo(QWidget* parent)
    : QComboBox(parent), m_model(new db::RecordsetModel(this)), m_shown(new ui::ShownColumns(m_model, this))
{
    setModel(m_shown);
    setCurrentIndex(-1);
}

void MasterCombo::setList(const db::Recordset& rows, const QString& shown, const QString& bound)
{
    const QVariant kept = code();
    m_model->setRecordset(rows);
    m_model->setBoundColumn(bound);
    m_shown->showColumns({rows.columnIndex(shown)});
    setCode(kept);
}

const db::Recordset& MasterCombo::list() const
{
    return m_model->recordset();
}

QVariant MasterCombo::code() const
{
    return currentIndex() < 0 ? m_unlisted : m_model->boundValue(currentIndex());
}

void MasterCombo::setCode(const QVariant& code)
{
    const int row = code.isNull() || code.toString().isEmpty() ? -1 : m_model->rowOfBoundValue(code);
    m_unlisted = row < 0 && !code.toString().isEmpty() ? code : QVariant();
    setCurrentIndex(row);
}

void MasterCombo::clearChoice()
{
    m_unlisted.clear();
    setCurrentIndex(-1);
}

void greyField(QWidget* field)
{
    field->setStyleSheet(QStringLiteral("background-color: rgb(192, 192, 192);"));
}

QString shownDate(const QVariant& stored)
{
    return db::dates::longJp(stored);
}

QVariant storedDate(const QString& typed)
{
    const QString iso = db::dates::toIso(typed);
    return iso.isEmpty() ? QVariant() : QVariant(iso);
}

QVariant storedText(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QLabel* fieldCaption(QWidget* parent, const QString& caption, QWidget* field, double left, double top,
                     double width, double height)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, left, top, width, height);
    if (field) {
        ui::labelFor(label, field);
        QString name = field->accessibleName();
        if (name.endsWith(u':') || name.endsWith(u'：'))
            name.chop(1);
        field->setAccessibleName(name);
    }
    return label;
}

QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour, double left, double top,
                      double width, double height)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

QLabel* blueHint(QWidget* parent, const QString& text, double left, double top, double width)
{
    return colouredLabel(parent, text, kBlue, left, top, width);
}

} // namespace personnel

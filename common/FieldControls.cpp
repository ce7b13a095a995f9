/*
 * A combo box over a recordset that can hold a code its list lacks, and a blue hint label. The
 * choice is the current row or, at index -1, the code kept in m_unlisted.
 */
#include "common/FieldControls.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ShownColumns.h"

#include <QLabel>

MasterCombo::MasterCombo(QWidget* parent)
    : QComboBox(parent), m_model(new db::RecordsetModel(this)), m_shown(new ui::ShownColumns(m_model, this))
{
    setModel(m_shown);
    setCurrentIndex(-1);
}

void MasterCombo::setList(const db::Recordset& rows, const QString& shown, const QString& bound)
{
    // Read before the rows change, because the index belongs to the old list; setCode then seeks
    // the code in the new one.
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
    // Null and empty codes are not looked up: both leave no choice, and code() then gives a null
    // value.
    const int row = code.isNull() || code.toString().isEmpty() ? -1 : m_model->rowOfBoundValue(code);
    m_unlisted = row < 0 && !code.toString().isEmpty() ? code : QVariant();
    setCurrentIndex(row);
}

void MasterCombo::clearChoice()
{
    // Otherwise code() would still return the unlisted code at index -1.
    m_unlisted.clear();
    setCurrentIndex(-1);
}

QLabel* blueHint(QWidget* parent, const QString& text, double left, double top, double width, double height)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #0000ff;"));
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

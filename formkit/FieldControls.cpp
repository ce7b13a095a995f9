#include "formkit/FieldControls.h"

#include "platform/db/RecordsetModel.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Input.h"
#include "platform/ui/Lines.h"
#include "platform/ui/ShownColumns.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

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

void showStoredText(QLineEdit* box, const QString& text)
{
    static const char* const kOwnLimit = "storedTextOwnLimit";
    if (!box->property(kOwnLimit).isValid())
        box->setProperty(kOwnLimit, box->maxLength());
    // A new limit sets the text anew, and so does setText, also to the text
    // the box holds: a screen reader hears each setting of the focused box as
    // its text deleted and typed again (編集 fills the box it has just
    // entered with the value it shows already).
    const int limit = std::max(box->property(kOwnLimit).toInt(), int(text.size()));
    if (box->maxLength() != limit)
        box->setMaxLength(limit);
    if (box->text() != text)
        box->setText(text);
    box->setCursorPosition(0);
}

void showCheckedText(QLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    // The keyboard is leaving the box, which a screen reader still has as its
    // focus.
    ui::setTextUntold(box, text);
}

QLabel* blueHint(QWidget* parent, const QString& text, double left, double top, double width, double height)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #0000ff;"));
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

QLabel* fieldHint(QWidget* field, const QString& text, double left, double top, double width, double height)
{
    QLabel* label = blueHint(field->parentWidget(), text, left, top, width, height);
    ui::describeBy(label, field);
    return label;
}

void blueBracket(QWidget* parent, double left, double right, double top, double bottom)
{
    const QColor blue(0, 0, 255);
    ui::lineTwips(parent, left, top, right - left, blue);
    ui::lineTwips(parent, right, top, bottom - top + 15, blue, ui::LineRuns::Down);
    ui::lineTwips(parent, left, bottom, right - left, blue);
}

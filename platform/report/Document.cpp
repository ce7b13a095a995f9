/*
 * Applies one run's settings to a layout it owns, then answers what each item prints on a given
 * row or page. Settings find their item by name, so a wrong name throws at once, while a field's
 * column is looked up in the rows each time it is needed. The rows may therefore be set after the
 * fields are bound, but both must be in place before validate().
 */
#include "platform/report/Document.h"

#include "platform/base/Format.h"

namespace report {

Document::Document(Layout layout, db::SpooledRows rows) : m_layout(std::move(layout)), m_rows(std::move(rows)) {}

Item& Document::itemOfKind(const QString& name, ItemKind kind)
{
    Item& item = m_layout.item(name);
    if (item.kind != kind) {
        const QString expected =
            kind == ItemKind::Label ? QStringLiteral("ラベル") : QStringLiteral("テキストボックス");
        throw ReportError(QStringLiteral("「%1」は%2ではありません。(%3)").arg(name, expected, m_layout.name));
    }
    return item;
}

void Document::setCaption(const QString& labelName, const QString& caption)
{
    itemOfKind(labelName, ItemKind::Label).caption = caption;
}

void Document::bind(const QString& fieldName, const QString& column)
{
    itemOfKind(fieldName, ItemKind::Field).column = column;
}

void Document::setVisible(const QString& itemName, bool visible)
{
    m_layout.item(itemName).visible = visible;
}

void Document::bindColumns(const QVector<Column>& columns)
{
    for (const Column& c : columns) {
        bind(c.item, c.column);
        if (!c.format.isEmpty())
            itemOfKind(c.item, ItemKind::Field).format = c.format;
        if (!c.heading.isEmpty())
            setCaption(c.heading, c.caption);
    }
}

void Document::setHeading(const Heading& heading)
{
    setTitle(heading.title);
    m_fileName = heading.fileName;
    setCaption(heading.titleLabel, heading.title);
    // Both labels default to the same name, so a heading that gives both lines must name different
    // labels, or the company line replaces the subtitle.
    if (heading.subtitle)
        setCaption(heading.subtitleLabel, *heading.subtitle);
    if (heading.company)
        setCaption(heading.companyLabel, *heading.company);
}

int Document::columnOf(const Item& field) const
{
    return field.column.isEmpty() ? -1 : m_rows.columnIndex(field.column);
}

void Document::validate() const
{
    for (const Section& section : m_layout.sections) {
        for (const Item& item : section.items) {
            // A hidden field prints nothing and may stay unbound; -1 stands for no column set as
            // well as for one the rows lack.
            if (item.kind != ItemKind::Field || !item.visible || columnOf(item) >= 0)
                continue;
            const QString what = item.column.isEmpty() ? QStringLiteral("(未設定)") : item.column;
            throw ReportError(QStringLiteral("データフィールド「%1」が見つかりません。(%2 の %3)")
                                  .arg(what, m_layout.name, item.name));
        }
    }
}

QString Document::fieldText(const Item& field, int row) const
{
    const int column = columnOf(field);
    if (column < 0 || row < 0 || row >= m_rows.recordCount())
        return {};
    return text::formatValue(m_rows.value(row, column), field.format);
}

bool Document::beginsGroup(int row) const
{
    for (const Item& item : m_layout.section(SectionKind::Detail).items) {
        if (item.kind != ItemKind::Field || !item.visible || !item.carried)
            continue;
        const int column = columnOf(item);
        // Tests for a value, not for text: a NULL reads as invalid, an empty text as valid and so
        // as the start of a group.
        if (column >= 0 && row >= 0 && row < m_rows.recordCount() && m_rows.value(row, column).isValid())
            return true;
    }
    return false;
}

int Document::groupRowAtPageTop(int row) const
{
    if (beginsGroup(row))
        return row;
    // With a name in row 0 and NULL in rows 1 and 2, a page beginning at row 2 takes row 0.
    for (int above = row - 1; above >= 0; --above) {
        if (beginsGroup(above))
            return above;
    }
    return row;
}

QString Document::labelText(const Item& label, int page) const
{
    QString text = label.caption;
    // The page number goes in before the title, so a "%p" within the title itself prints
    // unchanged.
    text.replace(QLatin1String("%p"), QString::number(page));
    text.replace(QLatin1String("%i"), m_layout.title);
    return text;
}

} // namespace report

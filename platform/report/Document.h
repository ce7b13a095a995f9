#pragma once
// One showing of a report: its layout, the rows it prints and what the run
// set on it (captions, bound columns, visibility). Each showing starts from a
// freshly built layout, so nothing set for one showing carries to the next.

#include "platform/db/Db.h"
#include "platform/report/Layout.h"

#include <QVector>

#include <optional>

namespace report {

// One column of a list: the detail field `item` prints `column` of the rows;
// the heading label `heading` above it, when named, shows `caption`; a
// `format`, when given, replaces the field's own display format.
struct Column {
    QString item;
    QString heading;
    QString caption;
    QString column;
    QString format = {};
};

// The lines of a report header: the title (the report's title and the caption
// of `titleLabel`), and, when given, the subtitle and the company line in
// their labels. `fileName` names a saved PDF where the title alone would not
// tell the report from others of the same title (the check lists, each
// titled "チェック一覧"); empty, the title names it.
struct Heading {
    QString title;
    std::optional<QString> subtitle = {};
    std::optional<QString> company = {};
    QString titleLabel = QStringLiteral("Label4");
    QString subtitleLabel = QStringLiteral("Label6");
    QString companyLabel = QStringLiteral("Label6");
    QString fileName = {};
};

class Document {
public:
    // The rows are read as the pages that print them are painted: spooled
    // rows (a list's, db::CompanyConnection::spooledQuery) keep the document's
    // memory the same whatever their number.
    explicit Document(Layout layout, db::SpooledRows rows = {});

    Layout& layout() { return m_layout; }
    const Layout& layout() const { return m_layout; }
    const db::SpooledRows& rows() const { return m_rows; }
    void setRows(db::SpooledRows rows) { m_rows = std::move(rows); }

    QString title() const { return m_layout.title; }
    void setTitle(const QString& title) { m_layout.title = title; }
    // The name a saved PDF is proposed under, without its suffix: the
    // heading's file name, else the title.
    QString fileName() const { return m_fileName.isEmpty() ? title() : m_fileName; }

    // Run-time settings by the item's name; each throws ReportError when
    // the layout has no such item or the item is of another kind.
    void setCaption(const QString& labelName, const QString& caption);
    void bind(const QString& fieldName, const QString& column);
    void setVisible(const QString& itemName, bool visible);

    // Binds each column's field and captions its heading, in order.
    void bindColumns(const QVector<Column>& columns);
    // Sets the title and the header lines the heading gives.
    void setHeading(const Heading& heading);

    // Checks that every visible field is bound to a column of the rows;
    // throws ReportError naming the first that is not.
    void validate() const;

    // What a field prints for a row (0-based), formatted.
    QString fieldText(const Item& field, int row) const;
    // The row whose carried fields a page beginning at `row` prints: where the
    // row goes on with a group above it, holding NULL in every carried field,
    // the nearest row above that begins one, so that the page tells whose
    // lines it begins with; else the row itself. A group whose name is empty
    // begins with an empty text, and its pages print no other group's name.
    int groupRowAtPageTop(int row) const;
    // What a label prints on a page (1-based).
    QString labelText(const Item& label, int page) const;

private:
    Item& itemOfKind(const QString& name, ItemKind kind);
    int columnOf(const Item& field) const; // -1 when unbound or absent
    bool beginsGroup(int row) const;       // whether a carried field of the detail holds a value, even ""

    Layout m_layout;
    db::SpooledRows m_rows;
    QString m_fileName; // the heading's
};

} // namespace report

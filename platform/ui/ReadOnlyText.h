#pragma once
// The accessible interface of a widget whose text screen readers read but
// nobody edits or selects (a combo box's choice, a report's page): the
// subclass gives the text; the caret, where a reader starts reading, is kept
// here unless the subclass keeps its own.

#include "platform/ui/TextAtOffset.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <algorithm>

namespace ui {

class ReadOnlyText : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    ReadOnlyText(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    using QAccessibleWidget::text;
    QString text(int startOffset, int endOffset) const override
    {
        return readText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(readText().size()); }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return ui::textAtOffset(*this, offset, boundary, startOffset, endOffset);
    }

    int cursorPosition() const override { return m_cursor; }
    void setCursorPosition(int position) override { m_cursor = std::clamp(position, 0, characterCount()); }

    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

protected:
    virtual QString readText() const = 0;

private:
    int m_cursor = 0;
};

} // namespace ui

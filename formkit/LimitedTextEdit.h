#pragma once
// A multi-line text box that takes no more than a number of characters, a
// character beyond the BMP (𠮷, a pair of surrogates) counting one.

#include <QPlainTextEdit>

// Input that would make the text longer than `limit` characters is refused
// whole and leaves the text and the caret as they were: a typed character
// is not inserted (the box beeps); a paste, a drop or what an input method
// commits is refused with the length message that names the field
// (`label`, "･･･" and its name). Text the program sets (a stored value) is
// never cut, also one longer than the limit: then only input that would
// lengthen it is refused, and deleting is free, as is moving a piece of it
// by dragging it within the box.
class LimitedTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    LimitedTextEdit(int limit, const QString& label, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The length of the text in characters with `inserted` in place of the
    // selection and of `replaced` code units more.
    qsizetype lengthWith(const QString& inserted, qsizetype replaced = 0) const;
    bool allows(qsizetype length) const;

    int m_limit;
    QString m_label;
    // The length of the text as a drop began, while it is handled: a piece
    // dragged within the box is taken out before it is put in again.
    qsizetype m_lengthBeforeDrop = -1;
};

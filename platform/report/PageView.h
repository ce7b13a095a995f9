#pragma once
// The pages of a laid-out report as sheets of paper on a grey ground, one
// under the other: scrolled, zoomed (100% is the paper's own size on the
// screen) and, until the user zooms, fitted to the view's width. Only what is
// in sight is painted, each time it comes into sight, so a report of
// thousands of pages shows its first page at once and keeps no page in
// memory.

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QPageLayout>

namespace report {

class Pages;

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(const Pages& pages, QWidget* parent = nullptr);

    int pageCount() const;
    // The page shown (from 1): the one asked for last, or, once the user
    // scrolls, the one that fills most of the view.
    int currentPage() const { return m_current; }
    // Scrolls the page's top into view; a page out of range is ignored.
    void setCurrentPage(int page);

    double zoomFactor() const { return m_zoom; }
    // The text of the page shown, a line for each row it prints, as screen
    // readers read it.
    QString pageText() const;
    // Where in pageText() a screen reader's caret stands: at the start of a
    // line when the keys moved it, on the first line of a page newly shown.
    int caretPosition() const { return m_caret; }
    // A screen reader's own move of the caret, kept within the text.
    void setCaretPosition(int position);
    // By a tenth in or out (between 10% and 1000%), keeping the current page
    // in view.
    void zoomIn();
    void zoomOut();

signals:
    // The current page or the zoom changed.
    void positionChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QSize sheetSize() const;          // a page on the screen, in pixels
    int sheetTop(int index) const;    // in the scrolled content, in pixels
    QRect sheetRect(int index) const; // in the viewport
    int contentWidth() const;
    void paintSheet(QPainter& screen, int index, const QRect& sheet, const QRect& exposed) const;
    void paintFocusMark(QPainter& screen) const;
    void setZoom(double zoom);
    void fitWidth();
    void updateScrollRange();
    void scrollTo(int value);
    void followScrolling();
    void showPage(int page, bool atLastLine);
    int lastLineStart() const;
    void scrollLine(QAbstractSlider::SliderAction step);
    void caretToNextLine();
    void caretToPreviousLine();
    void caretToFirstLine();
    void caretToLastLine();
    void moveCaret(int position);

    const Pages& m_pages;
    QPageLayout m_paper;
    double m_zoom = 1;
    bool m_fitsWidth = true;
    int m_current = 1;
    int m_caret = 0;            // in the text of the current page
    bool m_scrolling = false;   // while the view scrolls itself: the current page stays
    mutable int m_textPage = 0; // the page whose text m_text holds
    mutable QString m_text;
};

} // namespace report

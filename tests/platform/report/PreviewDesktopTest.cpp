// What a screen reader is told by the report preview, on a desktop whose
// accessibility bus is up (Qt sends its accessibility events only there).

#include "platform/report/PageView.h"
#include "platform/report/Render.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using reporttest::previewButton;
using reporttest::previewData;
using reporttest::ReportTest;
using testsupport::AccessibleEvents;

// The pages take the first focus under a name that says which report, which
// page and what zoom; every move to another page (by a button or by
// scrolling), every zoom and the saved PDF are announced, and a page button
// that goes dark under the focus hands it to the pages.
TEST_F(ReportTest, ScreenReadersHearWhereThePreviewStandsAndEachChange)
{
    addRows(130); // three pages
    AccessibleEvents events;
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    dialog.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&dialog));
    QCoreApplication::processEvents();
    auto* pages = dialog.findChild<report::PageView*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), pages);
    const QString fitted = previewData(dialog, QStringLiteral("倍率"));
    EXPECT_EQ(pages->accessibleName(), QStringLiteral("異動事由 1 / 3 ") + fitted);
    EXPECT_EQ(events.announcements(), QStringList()) << "opening announces nothing: the focus says it";

    const auto press = [&](const QString& name) {
        QPushButton* button = previewButton(dialog, name);
        button->setFocus();
        button->click();
        return button;
    };
    press(QStringLiteral("次へ(N)"));
    EXPECT_EQ(events.announcements(), QStringList{QStringLiteral("2 / 3")});
    EXPECT_EQ(pages->accessibleName(), QStringLiteral("異動事由 2 / 3 ") + fitted);

    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_PageUp);
    QTest::keyClick(pages, Qt::Key_PageUp);
    EXPECT_EQ(events.announcements(), QStringList{QStringLiteral("1 / 3")});

    press(QStringLiteral("拡大(Z)"));
    const QString zoomed = previewData(dialog, QStringLiteral("倍率"));
    EXPECT_NE(zoomed, fitted);
    EXPECT_EQ(events.announcements(), QStringList{zoomed});

    QPushButton* last = press(QStringLiteral("最後(E)"));
    EXPECT_EQ(events.announcements(), QStringList{QStringLiteral("3 / 3")});
    EXPECT_FALSE(last->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), pages) << "not 閉じる, which Enter would press";
    EXPECT_EQ(pages->accessibleName(), QStringLiteral("異動事由 3 / 3 ") + zoomed);

    const QString path = dir.filePath(QStringLiteral("聞く一覧.pdf"));
    report::setPdfPathChooser([&](QWidget*, const QString&) { return path; });
    press(QStringLiteral("PDF保存(S)"));
    press(QStringLiteral("PDF保存(S)"));
    report::setPdfPathChooser({});
    const QString saved = QStringLiteral("PDFを保存しました: ") + path;
    EXPECT_EQ(events.announcements(), (QStringList{saved, saved})) << "every save, also of the same file";
}

// The page shown is read as text: its lines top to bottom, each line's texts
// left to right, the texts its saved PDF page holds; reading starts at its
// top, and the text follows the page shown.
TEST_F(ReportTest, ScreenReadersReadTheTextOfThePageShown)
{
    addRows(130); // three pages
    const report::Document document = masterDocument();
    const QStringList saved = savedPages(document);
    ASSERT_EQ(saved.size(), 3);
    report::PreviewDialog dialog(document);
    dialog.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&dialog));
    auto* pages = dialog.findChild<report::PageView*>();
    ASSERT_NE(pages, nullptr);
    // The PDF's text spaces the texts by their places on the page.
    const auto unspaced = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s"))).toStdString();
    };
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 1)
            previewButton(dialog, QStringLiteral("次へ(N)"))->click();
        QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(pages)->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->cursorPosition(), 0) << "reading starts at the top";
        const QString read = text->text(0, text->characterCount());
        EXPECT_EQ(unspaced(read), unspaced(saved[page - 1]));
        EXPECT_TRUE(read.split(u'\n').contains(QStringLiteral("Code 異動事由"))) << "a row's texts on one line";
        if (page == 1) {
            EXPECT_TRUE(read.startsWith(QStringLiteral("異動事由\n"))) << read.left(40).toStdString();
        }
        text->setCursorPosition(5);
    }
}

// The page's text has a caret that a screen reader reads the line at. Up and
// Down move it a line (and scroll a step as before), from a page's last line
// on to the next page's first and back; Ctrl+Home and Ctrl+End to the page's
// first and last line; a page shown otherwise has it on its first line. Every
// move is told to screen readers.
TEST_F(ReportTest, TheCaretOfThePageMovesByLineAndEachMoveIsTold)
{
    addRows(130); // three pages
    const report::Document document = masterDocument();
    const report::Pages laidOut(document);
    const QStringList first = laidOut.lines(0);
    const QStringList second = laidOut.lines(1);
    const QStringList third = laidOut.lines(2);
    ASSERT_GT(first.size(), 3);
    AccessibleEvents events;
    report::PreviewDialog dialog(document);
    dialog.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&dialog));
    auto* pages = dialog.findChild<report::PageView*>();
    ASSERT_NE(pages, nullptr);
    pages->setFocus();
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(pages)->textInterface();
    ASSERT_NE(text, nullptr);
    const auto lineAtCaret = [&] {
        int start = -1;
        int end = -1;
        const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
        return start == text->cursorPosition() ? line.chopped(line.endsWith(u'\n') ? 1 : 0) : QString();
    };
    // Where each line of the lines starts in their text.
    const auto startOf = [](const QStringList& lines, int line) {
        return int(lines.mid(0, line).join(u'\n').size()) + (line > 0 ? 1 : 0);
    };
    EXPECT_EQ(lineAtCaret(), first[0]);
    events.caretMoves(pages);

    const int top = pages->verticalScrollBar()->value();
    QTest::keyClick(pages, Qt::Key_Down);
    EXPECT_EQ(pages->verticalScrollBar()->value(), top + pages->verticalScrollBar()->singleStep()) << "as before";
    QTest::keyClick(pages, Qt::Key_Down);
    QTest::keyClick(pages, Qt::Key_Up);
    EXPECT_EQ(lineAtCaret(), first[1]);
    EXPECT_EQ(events.caretMoves(pages), (QList<int>{startOf(first, 1), startOf(first, 2), startOf(first, 1)}));

    QTest::keyClick(pages, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(lineAtCaret(), first.last());
    QTest::keyClick(pages, Qt::Key_Down);
    EXPECT_EQ(dialog.currentPage(), 2);
    EXPECT_EQ(lineAtCaret(), second[0]);
    EXPECT_EQ(events.announcements(), QStringList{QStringLiteral("2 / 3")});
    QTest::keyClick(pages, Qt::Key_Up);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_EQ(lineAtCaret(), first.last());
    QTest::keyClick(pages, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(events.caretMoves(pages),
              (QList<int>{startOf(first, int(first.size()) - 1), 0, startOf(first, int(first.size()) - 1), 0}));
    EXPECT_EQ(dialog.currentPage(), 1);

    QTest::keyClick(pages, Qt::Key_Down);
    previewButton(dialog, QStringLiteral("最後(E)"))->click();
    EXPECT_EQ(lineAtCaret(), third[0]) << "a page shown by a button";
    pages->setFocus();
    QTest::keyClick(pages, Qt::Key_Home);
    EXPECT_EQ(dialog.currentPage(), 1);
    EXPECT_EQ(events.caretMoves(pages), (QList<int>{startOf(first, 1), 0, 0}));
}

} // namespace

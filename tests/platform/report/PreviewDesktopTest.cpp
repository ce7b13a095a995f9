// What a screen reader is told by the report preview, on a desktop whose
// accessibility bus is up (Qt sends its accessibility events only there).

#include "platform/report/PageView.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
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

} // namespace

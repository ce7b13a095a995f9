// What a screen reader is told by the report preview, on a desktop whose
// accessibility bus is up (Qt sends its accessibility events only there).

#include "platform/report/PageView.h"
#include "tests/platform/report/ReportFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using reporttest::previewButton;
using reporttest::previewData;
using reporttest::ReportTest;

// What Qt tells assistive technology (the events a screen reader turns into
// speech), recorded while an object of this class lives.
class AccessibleEvents {
public:
    // Waits for Qt's link to the accessibility bus, which comes up once the
    // event loop has run.
    AccessibleEvents()
    {
        QDeadlineTimer deadline(10000);
        while (!QAccessible::isActive() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_TRUE(QAccessible::isActive()) << "no accessibility bus";
        seen().clear();
        m_previous = QAccessible::installUpdateHandler(&record);
    }
    ~AccessibleEvents() { QAccessible::installUpdateHandler(m_previous); }

    void forget() { seen().clear(); }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // What the object's name or description changed to, in order.
    QStringList changes(const QObject* object, QAccessible::Event type) const
    {
        QStringList texts;
        for (const Seen& event : seen()) {
            if (event.object == object && event.type == type)
                texts << event.text;
        }
        return texts;
    }

private:
    struct Seen {
        const QObject* object;
        QAccessible::Event type;
        QString text;
    };
    static QVector<Seen>& seen()
    {
        static QVector<Seen> events;
        return events;
    }
    static void record(QAccessibleEvent* event)
    {
        QAccessibleInterface* iface = event->accessibleInterface();
        const QAccessible::Text text = event->type() == QAccessible::DescriptionChanged ? QAccessible::Description
                                                                                         : QAccessible::Name;
        seen().append({event->object(), event->type(), iface ? iface->text(text) : QString()});
    }

    QAccessible::UpdateHandler m_previous = nullptr;
};

// The pages take the first focus under a name that says which report, which
// page and what zoom; a button pressed from the keyboard says in its
// description what it changed, and a page button that goes dark hands the
// focus to the pages.
TEST_F(ReportTest, ScreenReadersHearWhereThePreviewStandsAndEachChange)
{
    addRows(130); // three pages
    AccessibleEvents events;
    const report::Document document = masterDocument();
    report::PreviewDialog dialog(document);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QCoreApplication::processEvents();
    auto* pages = dialog.findChild<report::PageView*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), pages);
    const QString fitted = previewData(dialog, QStringLiteral("倍率"));
    EXPECT_EQ(pages->accessibleName(), QStringLiteral("異動事由 1 / 3 ") + fitted);

    events.forget();
    const auto press = [&](const QString& name) {
        QPushButton* button = previewButton(dialog, name);
        button->setFocus();
        button->click();
        return button;
    };
    QPushButton* next = press(QStringLiteral("次へ(N)"));
    EXPECT_EQ(events.changes(next, QAccessible::DescriptionChanged), QStringList{QStringLiteral("2 / 3")});
    EXPECT_EQ(events.changes(pages, QAccessible::NameChanged).value(0), QStringLiteral("異動事由 2 / 3 ") + fitted);

    QPushButton* larger = press(QStringLiteral("拡大(Z)"));
    const QString zoomed = previewData(dialog, QStringLiteral("倍率"));
    EXPECT_NE(zoomed, fitted);
    EXPECT_EQ(events.changes(larger, QAccessible::DescriptionChanged), QStringList{zoomed});

    QPushButton* last = press(QStringLiteral("最後(E)"));
    EXPECT_FALSE(last->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), pages) << "not 閉じる, which Enter would press";
    EXPECT_EQ(pages->accessibleName(), QStringLiteral("異動事由 3 / 3 ") + zoomed);

    const QString path = dir.filePath(QStringLiteral("聞く一覧.pdf"));
    report::setPdfPathChooser([&](QWidget*, const QString&) { return path; });
    QPushButton* pdf = press(QStringLiteral("PDF保存(S)"));
    report::setPdfPathChooser({});
    EXPECT_EQ(events.changes(pdf, QAccessible::DescriptionChanged),
              QStringList{QStringLiteral("PDFを保存しました: ") + path});
}

} // namespace

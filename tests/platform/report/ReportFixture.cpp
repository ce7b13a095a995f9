/*
 * Gives the report tests a small master table, a report document over it, and hands to work the
 * preview and its print dialog. SetUp() creates the table empty, addRows() fills it, and
 * masterDocument() queries it and binds the columns to the layout of masterList(), so rows have to
 * be added before the document is made. The document is then read back as text, through
 * savedPages() or through printToFile() and pageNumbers(). The dialog helpers find their widgets
 * by object name and act from a timer, because the dialog is modal.
 */
#include "tests/platform/report/ReportFixture.h"

#include "tests/support/Pdf.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace reporttest {

using report::SectionKind;

// The control names set here are the keys by which masterDocument() binds columns and sets
// captions, so a control renamed here has to be renamed there too.
report::Layout masterList()
{
    report::Layout layout;
    layout.name = QStringLiteral("DataReportBtype");
    report::FontSpec titleFont;
    titleFont.pointSize = 20.25;
    titleFont.bold = true;
    layout.section(SectionKind::ReportHeader).height = 1500;
    layout.section(SectionKind::ReportHeader)
        .add(report::label(QStringLiteral("Label4"), 567, 0, 6228, 567, QStringLiteral("%i")).setFont(titleFont))
        .add(report::label(QStringLiteral("Label3"), 5235, 900, 3760, 240).setAlign(report::Align::Right))
        .add(report::label(QStringLiteral("Label9"), 567, 1200, 5000, 240, QStringLiteral("該当者はいません。"))
                 .setColour(Qt::red)
                 .setVisible(false));
    layout.section(SectionKind::PageHeader).height = 300;
    layout.section(SectionKind::PageHeader)
        .add(report::label(QStringLiteral("Label1"), 567, 0, 1440, 240))
        .add(report::label(QStringLiteral("Label2"), 2835, 0, 1440, 240))
        .add(report::line(QStringLiteral("Line1"), 495, 255, 6000, 0));
    layout.section(SectionKind::Detail).height = 270;
    layout.section(SectionKind::Detail)
        .add(report::field(QStringLiteral("Text1"), 567, 0, 1440, 240).setFormat(QStringLiteral("00")))
        .add(report::field(QStringLiteral("Text2"), 2835, 0, 3990, 240))
        .add(report::field(QStringLiteral("Text3"), 7000, 0, 1800, 240)
                 .setFormat(QStringLiteral("yyyy\"年\"M\"月\"d\"日\""))
                 .setAlign(report::Align::Right));
    layout.section(SectionKind::PageFooter).height = 840;
    // pageNumbers() looks for this footer in the printed text: page 3 has to read "- 3 -" for its
    // number to be found.
    layout.section(SectionKind::PageFooter)
        .add(report::label(QStringLiteral("Label5"), 4300, 585, 1440, 240, QStringLiteral("- %p -")));
    return layout;
}

void ReportTest::SetUp()
{
    WidgetTest::SetUp();
    // The test answers for the printers itself, so the reports do not depend on what the machine
    // has installed; TearDown() takes the answer back.
    report::setPrintersInstalled([] { return true; });
    database.execute(QStringLiteral("CREATE TABLE 異動事由マスタ (Code TEXT, 異動事由 TEXT, 設定年月日 TEXT)"));
}

void ReportTest::TearDown()
{
    report::setPrintersInstalled({});
}

void ReportTest::addRows(int count)
{
    database.begin();
    for (int i = 1; i <= count; ++i) {
        // Codes run from 1 to `count`. The day is i % 28 + 1, which stays within 1 to 28: row 1
        // gets 2018-04-02, row 27 gets 2018-04-28 and row 28 gets 2018-04-01. Row 2 has a null
        // date, so every list of two rows or more covers an empty field.
        database.execute(
            QStringLiteral("INSERT INTO 異動事由マスタ (Code, 異動事由, 設定年月日) VALUES (?, ?, ?)"),
            {QString::number(i), QStringLiteral("事由%1番").arg(i),
             i == 2 ? QVariant() : QVariant(QStringLiteral("2018-04-%1").arg(i % 28 + 1, 2, 10, QLatin1Char('0')))});
    }
    database.commit();
}

report::Document ReportTest::masterDocument(const QString& face)
{
    // Code is a text column, so it is sorted by its number: 10 comes after 9, not after 1.
    db::SpooledRows rows = database.spooledQuery(
        QStringLiteral("select Code,異動事由,設定年月日 from 異動事由マスタ Order by Cint(Code)"));
    report::Layout layout = masterList();
    layout.font.family = face;
    // `rows` must not be moved from here, as its count is read again below.
    report::Document document(layout, rows);
    document.setTitle(QStringLiteral("異動事由"));
    document.bind(QStringLiteral("Text1"), QStringLiteral("Code"));
    document.bind(QStringLiteral("Text2"), QStringLiteral("異動事由"));
    document.bind(QStringLiteral("Text3"), QStringLiteral("設定年月日"));
    document.setCaption(QStringLiteral("Label1"), QStringLiteral("Code"));
    document.setCaption(QStringLiteral("Label2"), QStringLiteral("異動事由"));
    document.setCaption(QStringLiteral("Label3"), QStringLiteral("株式会社ふくろう商事"));
    // The notice that nobody matches is hidden in the layout and shown only for an empty table, as
    // when a test never calls addRows().
    document.setVisible(QStringLiteral("Label9"), rows.recordCount() == 0);
    return document;
}

QStringList ReportTest::savedPages(const report::Document& document)
{
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    QString error;
    EXPECT_TRUE(report::savePdf(document, path, &error)) << error.toStdString();
    // A form feed after the last page leaves an empty piece: "A\fB\f" splits into "A", "B" and "".
    // Only that last piece is dropped, so a blank page in the middle keeps its place in the list.
    QStringList pages = testsupport::pdfText(path).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The button of the preview named `name`.
QPushButton* previewButton(const report::PreviewDialog& dialog, const QString& name)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (button->accessibleName() == name)
            return button;
    }
    // An unknown name fails the test and gives null.
    ADD_FAILURE() << "no button " << name.toStdString();
    return nullptr;
}

// The text of the preview's data label described as `role`.
QString previewData(const report::PreviewDialog& dialog, const QString& role)
{
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->accessibleDescription() == role) {
            EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), label->text());
            return label->text();
        }
    }
    ADD_FAILURE() << "no label " << role.toStdString();
    return {};
}

QString printToFile(report::PreviewDialog& preview, const QString& path,
                    const std::function<void(QPrintDialog*)>& choose)
{
    QString proposed;
    // The timer has to be set before the click: click() stays in the dialog's own event loop until
    // the dialog closes, and the timer fires inside that loop. This is also why the lambda can
    // hold the locals by reference.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !name)
            return dialog->reject();
        // The file entry is the last one. It is chosen before the proposed name is read, and
        // before `choose` enables options that the dialog does not offer for a file.
        printers->setCurrentIndex(printers->count() - 1);
        proposed = name->text();
        name->setText(path);
        if (choose)
            choose(dialog);
        dialog->accept();
    });
    previewButton(preview, QStringLiteral("印刷(I)"))->click();
    return proposed;
}

QList<int> pageNumbers(const QString& path)
{
    // The first match on a page counts, so no earlier text may look like the footer. A raw date
    // 2018-04-02 would give 4 through "-04-"; the layout's date format, with 年 and 月, avoids that.
    static const QRegularExpression number(QStringLiteral("-\\s?(\\d+)\\s?-"));
    QList<int> numbers;
    const QStringList pages = testsupport::pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    for (const QString& page : pages) {
        if (page.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch match = number.match(page);
        // A page without a number is listed as 0, so it still shows up when a test compares the
        // list.
        numbers << (match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return numbers;
}

void choose(QPrintDialog* dialog, const Choice& choice)
{
    auto* range = dialog->findChild<QRadioButton*>(QString::fromLatin1(choice.range));
    auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
    auto* collate = dialog->findChild<QCheckBox*>(QStringLiteral("collate"));
    auto* reverse = dialog->findChild<QCheckBox*>(QStringLiteral("reverse"));
    // A failed ASSERT leaves only this function; printToFile() still accepts the dialog
    // afterwards.
    ASSERT_TRUE(range && from && to && copies && collate && reverse);
    if (choice.pages) {
        // "Pages" is offered for a printer of the print system alone; the
        // test, printing to a file, offers it as such a printer does.
        auto* pages = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        ASSERT_TRUE(pages);
        range->setEnabled(true);
        pages->setEnabled(true);
        pages->setText(QString::fromLatin1(choice.pages));
    }
    ASSERT_TRUE(range->isEnabled() && !range->isHidden()) << choice.range << " is offered";
    range->setChecked(true);
    // A `from` of 0 leaves both page boxes as the dialog set them.
    if (choice.from > 0) {
        from->setValue(choice.from);
        to->setValue(choice.to);
    }
    copies->setValue(choice.copies);
    collate->setChecked(choice.collate);
    reverse->setChecked(choice.reverse);
    if (choice.pageSet > 0) {
        // Offered, as "Pages" is, for a printer of the print system alone.
        auto* pageSet = dialog->findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
        ASSERT_TRUE(pageSet && pageSet->count() == 3);
        pageSet->setEnabled(true);
        // The index picks among the dialog's three page sets, and 2 is the even pages: "1,3-6"
        // with index 2 leaves 4 and 6, printed as 6, 4 when reversed.
        pageSet->setCurrentIndex(choice.pageSet);
    }
}

} // namespace reporttest

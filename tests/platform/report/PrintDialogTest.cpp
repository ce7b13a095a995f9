// The print dialog's paper as a Japanese office measures it, on a desktop
// in another language too: the toolkit's page properties follow the
// program's Japanese, not the desktop's language. Its buttons are named for
// screen readers by what they do.

#include "platform/report/Preview.h"
#include "platform/ui/Japanese.h"
#include "tests/platform/report/ReportFixture.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

using reporttest::previewButton;
using reporttest::ReportTest;

// What the page properties of the print dialog show: the unit and the top
// margin, for the printer the dialog offers last (a PDF file).
struct PaperShown {
    QString unit;
    QString topMargin;
};

// Runs `look` on the print dialog that 印刷(I) of `preview` opens, and then
// cancels the dialog.
void inPrintDialog(report::PreviewDialog& preview, const std::function<void(QPrintDialog&)>& look)
{
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        look(*dialog);
        dialog->reject();
    });
    previewButton(preview, QStringLiteral("印刷(I)"))->click();
}

PaperShown paperOfPrintDialog(report::PreviewDialog& preview)
{
    PaperShown shown;
    inPrintDialog(preview, [&](QPrintDialog& dialog) {
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* properties = dialog.findChild<QPushButton*>(QStringLiteral("properties"));
        if (!printers || !properties)
            return;
        printers->setCurrentIndex(printers->count() - 1);
        QTimer::singleShot(0, [&] {
            auto* page = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!page || page == &dialog)
                return;
            if (auto* unit = page->findChild<QComboBox*>(QStringLiteral("unitCombo")))
                shown.unit = unit->currentText();
            if (auto* top = page->findChild<QDoubleSpinBox*>(QStringLiteral("topMargin")))
                shown.topMargin = top->text();
            page->reject();
        });
        properties->click();
    });
    return shown;
}

// The names screen readers say of the print dialog's buttons, the dialog's
// own among them.
QStringList buttonNamesOfPrintDialog(report::PreviewDialog& preview)
{
    QStringList names;
    inPrintDialog(preview, [&](QPrintDialog& dialog) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
            names << (accessible ? accessible->text(QAccessible::Name) : QString());
        }
    });
    return names;
}

class PrintDialogTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        addRows(3);
    }
    void TearDown() override
    {
        QLocale::setDefault(m_desktop);
        ReportTest::TearDown();
    }

private:
    QLocale m_desktop;
};

TEST_F(PrintDialogTest, PaperIsMeasuredInMillimetresWithAPointWhateverTheDesktopsLanguage)
{
    for (const QLocale& desktop :
         {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany),
          QLocale(QLocale::French, QLocale::France)}) {
        QLocale::setDefault(desktop);
        ui::installJapanese(*qApp);
        const report::Document document = masterDocument();
        report::PreviewDialog preview(document);
        const PaperShown shown = paperOfPrintDialog(preview);
        const std::string language = desktop.name().toStdString();
        EXPECT_EQ(shown.unit, QStringLiteral("ミリメートル (mm)")) << language;
        EXPECT_TRUE(shown.topMargin.endsWith(QStringLiteral("mm")) && shown.topMargin.contains(QLatin1Char('.')))
            << language << ": " << shown.topMargin.toStdString();
    }
}

// A button that shows "..." alone (the toolkit's, which picks the file to
// print to) is named by what it does: a screen reader says its name alone.
TEST_F(PrintDialogTest, EveryButtonIsNamedByMoreThanDots)
{
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    const QStringList names = buttonNamesOfPrintDialog(preview);
    ASSERT_FALSE(names.isEmpty());
    EXPECT_TRUE(names.contains(QStringLiteral("出力ファイルの選択"))) << names.join(u'|').toStdString();
    for (const QString& name : names) {
        QString letters = name;
        letters.remove(u'.').remove(u'…');
        EXPECT_FALSE(letters.trimmed().isEmpty()) << '"' << name.toStdString() << '"';
    }
}

} // namespace

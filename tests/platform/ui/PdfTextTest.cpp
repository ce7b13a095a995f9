/*
 * Draws kanji, full-width and half-width characters into a PDF and expects its text to give back
 * the same ones, unnormalised.
 */
#include "platform/ui/Japanese.h"
#include "tests/support/Application.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

namespace {

class PdfTextTest : public testsupport::WidgetTest {};

TEST_F(PdfTextTest, ReadsTheTextBackAsDrawn)
{
    const QString text = testsupport::pdfTextOfDrawn(QStringLiteral("評価者一覧 ＡＢＣ１２３ ﾌｸﾛｳ"),
                                                     {ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12)});
    // A substring check, so extra text around the line, such as a line end, does not fail it.
    EXPECT_TRUE(text.contains(QStringLiteral("評価者一覧 ＡＢＣ１２３ ﾌｸﾛｳ"))) << text.toStdString();
}

} // namespace

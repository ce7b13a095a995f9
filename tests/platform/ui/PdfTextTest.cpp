#include "platform/ui/Japanese.h"
#include "tests/support/Application.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

class PdfTextTest : public testsupport::WidgetTest {
protected:
    // The PDF's text of `text` drawn once in each of the fonts.
    static QString drawnText(const QString& text, const QList<QFont>& fonts)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("list.pdf"));
        {
            QPdfWriter writer(path);
            QPainter painter(&writer);
            double y = 400;
            for (const QFont& font : fonts) {
                painter.setFont(font);
                painter.drawText(QPointF(200, y), text);
                y += 400;
            }
        }
        return testsupport::pdfText(path);
    }
};

TEST_F(PdfTextTest, ReadsTheTextBackAsDrawn)
{
    const QString text = drawnText(QStringLiteral("評価者一覧 ＡＢＣ１２３ ﾌｸﾛｳ"),
                                   {ui::japaneseFont(QStringLiteral("ＭＳ Ｐゴシック"), 12)});
    EXPECT_TRUE(text.contains(QStringLiteral("評価者一覧 ＡＢＣ１２３ ﾌｸﾛｳ"))) << text.toStdString();
}

} // namespace

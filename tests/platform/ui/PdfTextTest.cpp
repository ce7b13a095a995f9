#include "tests/support/Application.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace {

class PdfTextTest : public testsupport::WidgetTest {};

TEST_F(PdfTextTest, ReadsTheTextBackNormalised)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.pdf"));
    {
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 12));
        painter.drawText(QPointF(200, 400), QStringLiteral("評価者一覧 ＡＢＣ１２３ ﾌｸﾛｳ"));
    }
    const QString text = testsupport::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("評価者一覧 ABC123 フクロウ"))) << text.toStdString();
}

} // namespace

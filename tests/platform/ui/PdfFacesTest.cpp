// A copy of a face draws and measures as the face does, and a PDF tells apart the
// characters that share a glyph of the face, each drawn by the copy or by the
// face where it is the one character of its glyph.

#include "platform/ui/Japanese.h"
#include "platform/ui/PdfFaces.h"
#include "tests/support/Application.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRawFont>
#include <QTemporaryDir>

namespace {

class PdfFacesTest : public testsupport::WidgetTest {
protected:
    // The family's copy listed before the family, as printing lists them.
    static QFont withCopy(const QString& family, bool bold)
    {
        QFont font;
        font.setFamilies({ui::pdfCopyFamily(family), family});
        font.setPointSize(12);
        font.setBold(bold);
        return font;
    }

    static QFont alone(const QString& family, bool bold)
    {
        QFont font(family, 12);
        font.setBold(bold);
        return font;
    }

    // The outline of each character of `text` the copy draws, beside the
    // face's outline of it.
    static void expectTheFacesOutlines(const QString& family, bool bold, const QString& text)
    {
        const QRawFont copy = QRawFont::fromFont(withCopy(family, bold), QFontDatabase::Japanese);
        const QRawFont face = QRawFont::fromFont(alone(family, bold), QFontDatabase::Japanese);
        ASSERT_EQ(copy.familyName(), ui::pdfCopyFamily(family));
        ASSERT_EQ(face.familyName(), family);
        for (const QChar c : text) {
            if (!copy.supportsCharacter(c))
                continue; // drawn by the face itself
            const quint32 glyph = copy.glyphIndexesForString(c).value(0);
            EXPECT_EQ(copy.pathForGlyph(glyph), face.pathForGlyph(face.glyphIndexesForString(c).value(0)))
                << family.toStdString() << " " << QString(c).toStdString();
        }
    }
};

// Characters of shared glyphs (the lower ones drawn by the face itself) among
// others, in every face the program prints with, regular and bold.
const QString kSample = QStringLiteral("課長 山下 大月日 ⻑⼭⼤ ／∕ A～E（5段階）〜 ―— ￥¥ 1,234.50 ﾌｸﾛｳ");

TEST_F(PdfFacesTest, TheCopyDrawsAndMeasuresAsTheFace)
{
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("metrics.pdf")));
    // The IPA faces by the names the font database gives them, Japanese in a
    // Japanese locale, as the program asks for them.
    for (const QString& family :
         {ui::japaneseFamily(QStringLiteral("ＭＳ Ｐゴシック")), ui::japaneseFamily(QStringLiteral("ＭＳ ゴシック")),
          ui::japaneseFamily(QStringLiteral("ＭＳ Ｐ明朝")), ui::japaneseFamily(QStringLiteral("ＭＳ 明朝")),
          ui::kSansFamily, ui::kSerifFamily}) {
        ASSERT_FALSE(ui::pdfCopyFamily(family).isEmpty()) << family.toStdString();
        for (const bool bold : {false, true}) {
            EXPECT_EQ(QFontMetricsF(withCopy(family, bold), &writer).horizontalAdvance(kSample),
                      QFontMetricsF(alone(family, bold), &writer).horizontalAdvance(kSample))
                << family.toStdString() << " bold " << bold;
            expectTheFacesOutlines(family, bold, kSample);
        }
    }
}

// The Noto faces draw ideographs with the glyphs of the radicals that look
// alike, the full-width solidus with the division slash's.
TEST_F(PdfFacesTest, APdfReadsTheCharactersOfASharedGlyphAsDrawn)
{
    const QString drawnText = QStringLiteral("課長山下大月日斉藤 ⻑⼭⼤⽉⽇⻫ ／∕～〜");
    for (const QString& family : {ui::kSansFamily, ui::kSerifFamily}) {
        const QString text = testsupport::pdfTextOfDrawn(drawnText, {withCopy(family, false), withCopy(family, true)});
        EXPECT_EQ(text.count(drawnText), 2) << family.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(PdfFacesTest, AFamilyNotInstalledHasNoCopy)
{
    EXPECT_EQ(ui::pdfCopyFamily(QStringLiteral("No Such Family")), QString());
}

} // namespace

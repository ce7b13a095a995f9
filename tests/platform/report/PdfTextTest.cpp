// A report's PDF, saved or printed to a file, reads back character for
// character as drawn, with no normalisation: the faces draw some characters
// with one glyph (～ and 〜, ― and —, ￥ and ¥; in the Noto faces 大 and the
// radical ⼤), which the PDF's text still tells apart, so that a search for a
// name or a title finds it and copied text pastes as it was.

#include "platform/report/Preview.h"
#include "tests/platform/report/ReportFixture.h"
#include "tests/support/Pdf.h"
#include "tests/support/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using reporttest::ReportTest;

// Each a row's text: ideographs that share their glyph with a radical in the
// Noto faces and the radicals themselves, a digit set between a Latin letter
// and full-width brackets, and the full- and half-width signs that share a
// glyph in the IPA faces.
const QStringList kTexts = {
    QStringLiteral("課長山下大月日斉藤"), QStringLiteral("⼤⽉⽇⼭⻑⻫"),    QStringLiteral("A～E（5段階）"),
    QStringLiteral("～〜／∕―—"),          QStringLiteral("￥100¥100￢¬￣‾"),
};

class PdfTextTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        for (int i = 0; i < kTexts.size(); ++i) {
            database.execute(QStringLiteral("INSERT INTO 異動事由マスタ (Code, 異動事由) VALUES (?, ?)"),
                             {QString::number(i + 1), kTexts[i]});
        }
    }

    // Each text that no line of the PDF's text holds as it is.
    static QStringList missingFrom(const QString& path)
    {
        const QString text = testsupport::pdfText(path);
        QStringList missing;
        for (const QString& expected : kTexts) {
            if (!text.contains(expected))
                missing << expected;
        }
        return missing;
    }
};

TEST_F(PdfTextTest, EachFaceSavesTheTextAsDrawn)
{
    for (const char* face : {"ＭＳ Ｐゴシック", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "ＭＳ 明朝"}) {
        const QString path = dir.filePath(QStringLiteral("saved.pdf"));
        QString error;
        ASSERT_TRUE(report::savePdf(masterDocument(QString::fromUtf8(face)), path, &error)) << error.toStdString();
        EXPECT_EQ(missingFrom(path), QStringList()) << face << "\n" << testsupport::pdfText(path).toStdString();
    }
}

TEST_F(PdfTextTest, PrintingToAFileSavesTheTextAsDrawn)
{
    const report::Document document = masterDocument();
    report::PreviewDialog preview(document);
    const QString path = dir.filePath(QStringLiteral("printed.pdf"));
    reporttest::printToFile(preview, path);
    EXPECT_EQ(missingFrom(path), QStringList()) << testsupport::pdfText(path).toStdString();
}

} // namespace

/*
 * Runs pdftotext on a PDF and hands back what it prints; the drawing helper first paints a sample
 * PDF in a temporary folder and sends it the same way.
 */
#include "tests/support/Pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // False also when the program could not be started, so a machine without pdftotext fails here.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfTextOfDrawn(const QString& text, const QList<QFont>& fonts)
{
    QTemporaryDir dir;
    // The inner block ends painter and writer, in that order, so the file is complete before it is
    // read.
    const QString path = dir.filePath(QStringLiteral("drawn.pdf"));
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
    return pdfText(path);
}

} // namespace testsupport

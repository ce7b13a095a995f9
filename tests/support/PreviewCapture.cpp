/*
 * Saves each document the preview hook hands over as a numbered PDF in a temporary folder and
 * keeps its text beside the document.
 */
#include "tests/support/PreviewCapture.h"

#include "tests/support/Pdf.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {

PreviewCapture::PreviewCapture() : m_hook([this](const report::Document& document) { capture(document); }) {}

void PreviewCapture::capture(const report::Document& document)
{
    m_busy << (QApplication::overrideCursor() != nullptr);
    m_documents << document;
    const QString path = m_dir.filePath(QStringLiteral("preview%1.pdf").arg(m_documents.size()));
    QString error;
    if (!report::savePdf(document, path, &error)) {
        ADD_FAILURE() << "the previewed report could not be saved: " << error.toStdString();
        // An empty text keeps the three lists in step, so lastText() cannot return an earlier
        // document's.
        m_texts << QString();
        return;
    }
    m_texts << pdfText(path);
}

} // namespace testsupport

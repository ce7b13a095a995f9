#pragma once
// Catches the reports that the code under test previews: while a
// PreviewCapture lives, report::preview() checks each document and hands it
// here instead of opening a window. Each previewed document is kept with the
// text of its PDF (as pdfText() reads it) and whether the hourglass was still
// showing when the preview opened.

#include "platform/report/Preview.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

class PreviewCapture {
public:
    PreviewCapture();

    qsizetype count() const { return m_documents.size(); }
    bool empty() const { return m_documents.isEmpty(); }
    const report::Document& last() const { return m_documents.last(); }
    const QList<report::Document>& documents() const { return m_documents; }
    // The PDF text of the last document ("" when none was previewed).
    QString lastText() const { return m_texts.value(m_texts.size() - 1); }
    const QStringList& texts() const { return m_texts; }
    bool busyDuringLastPreview() const { return m_busy.value(m_busy.size() - 1); }

private:
    void capture(const report::Document& document);

    QTemporaryDir m_dir;
    QList<report::Document> m_documents;
    QStringList m_texts;
    QList<bool> m_busy;
    report::ScopedPreviewHook m_hook;
};

} // namespace testsupport

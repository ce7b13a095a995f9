#pragma once
// The text of a PDF as pdftotext reads it (layout kept), character for
// character as the PDF gives it: full- and half-width forms are told apart.

#include <QFont>
#include <QList>
#include <QString>

namespace testsupport {
// Fails the current test (and returns "") when pdftotext cannot read the file.
QString pdfText(const QString& path);
// The text of a PDF that draws `text` once in each of the fonts, a line each.
QString pdfTextOfDrawn(const QString& text, const QList<QFont>& fonts);
} // namespace testsupport

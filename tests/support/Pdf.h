#pragma once
// The text of a PDF as pdftotext reads it (layout kept), character for
// character as the PDF gives it: full- and half-width forms are told apart.

#include <QString>

namespace testsupport {
// Fails the current test (and returns "") when pdftotext cannot read the file.
QString pdfText(const QString& path);
} // namespace testsupport

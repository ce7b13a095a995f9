#pragma once
// The text of a PDF as pdftotext reads it (layout kept), NFKC-normalised so
// that tests compare half- and full-width forms alike.

#include <QString>

namespace testsupport {
// Fails the current test (and returns "") when pdftotext cannot read the file.
QString pdfText(const QString& path);
} // namespace testsupport

#pragma once
// File names made from captions and names the user typed.

#include <QString>

namespace filenames {

// The text with each character a file name cannot hold on Linux or Windows
// (/ \ : * ? " < > |) replaced by '_'.
QString safeName(QString name);

} // namespace filenames

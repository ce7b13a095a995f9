#pragma once
// File names made from captions and names the user typed.

#include <QString>

namespace filenames {

// The most bytes (UTF-8, as Linux stores names) a name made by safeName
// takes: with an extension, the " (2)" of a repeated name and the marks of
// the hidden temporary file a file is written to first, it stays within the
// 255 bytes a file name may take.
constexpr int kMaxNameBytes = 200;

// The text as a file name that lands in the folder it is put in, shown as a
// file: each character a file name cannot hold on Linux or Windows
// (/ \ : * ? " < > |) and each control character (a line break, a tab)
// replaced by '_', a first '.' (a hidden file, or "..") or '-' (taken for an
// option by commands) replaced by '_', and the text cut after its last whole
// character within kMaxNameBytes.
QString safeName(QString name);

} // namespace filenames

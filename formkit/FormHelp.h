#pragma once
// The help rule of every help button and of the main window's Help menu: one
// help family is open at a time.

#include <QString>

#include <optional>

namespace help {
inline const QString kMenu = QStringLiteral("menu"); // "Mhelp.chm": the menus
inline const QString kJin = QStringLiteral("jin");   // "Jhelp.chm": shell dialogs, personnel and master forms
inline const QString kHyo = QStringLiteral("hyo");   // "Hhelp.chm": the evaluation forms

// The file of a family ("" for an unknown family).
QString fileOf(const QString& family);
} // namespace help

// Closes every help window when the family differs from the current help family,
// makes it the current family and opens its file at the context id (the
// file's default topic when none is given).
void showFormHelp(const QString& family, std::optional<int> contextId = std::nullopt);

#pragma once
// Whether a record form browses its rows or has one open for adding or
// editing: what the form kit's edit session keeps and what the stores'
// checks of a code depend on.

enum class EditState { Browsing, Adding, Editing };

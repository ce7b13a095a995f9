#pragma once
// Forms are opened by name, so that a menu can lead to a form of another
// subsystem without the two libraries depending on each other. Each library
// registers its forms once at start-up (its register…Forms()); the names are
// the constants of formkit/FormNames.h. A button whose form is not registered
// does nothing.

#include <QString>

#include <functional>

class QWidget;

namespace ui {
class Form;
}

namespace forms {

using Factory = std::function<ui::Form*(QWidget* parent)>;

void registerForm(const QString& name, Factory factory);

// Registers the form class F (built from its parent alone) under `name`.
template <class F> void registerFormClass(const QString& name)
{
    registerForm(name, [](QWidget* parent) -> ui::Form* { return new F(parent); });
}
bool isRegistered(const QString& name);

// Creates the named form without showing it, its objectName set to `name`;
// nullptr when no form of that name is registered. The caller owns the form.
ui::Form* create(const QString& name, QWidget* parent);

// Creates the named form and shows it modally over `opener` (which parks
// while the form is on screen), with the hourglass while the form loads; the
// pointer is normal again once the form is up, and when no form of that name
// is registered. Returns the dialog's result, or -1 for an unregistered name.
int open(const QString& name, QWidget* opener);

} // namespace forms

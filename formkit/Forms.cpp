/*
 * Keeps one table from form name to factory, filled by registration and read whenever a form is
 * created or opened by name.
 */
#include "formkit/Forms.h"

#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"

#include <QHash>

#include <memory>

namespace forms {

namespace {

QHash<QString, Factory>& registry()
{
    // Built on first use, so a registration during static initialisation already finds it.
    static QHash<QString, Factory> factories;
    return factories;
}

} // namespace

void registerForm(const QString& name, Factory factory)
{
    // A name registered twice keeps the later factory.
    registry().insert(name, std::move(factory));
}

bool isRegistered(const QString& name)
{
    return registry().contains(name);
}

ui::Form* create(const QString& name, QWidget* parent)
{
    const auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return nullptr;
    ui::Form* form = (*it)(parent);
    form->setObjectName(name);
    return form;
}

int open(const QString& name, QWidget* opener)
{
    ui::setBusyCursor();
    // Deletes the form as this function returns, once its result is taken.
    std::unique_ptr<ui::Form> form(create(name, opener));
    if (!form) {
        ui::restoreCursor();
        return -1;
    }
    return ui::showModal(*form, opener);
}

} // namespace forms

/*
 * Keeps form factories by name, so that a form is opened by its name; it must be registered before
 * showModal is called.
 */
#include "common/Forms.h"

#include "platform/ui/Form.h"

#include <QHash>
#include <memory>

namespace forms {

namespace {

QHash<QString, Factory>& registry()
{
    // Created on first use, so registration during static initialisation finds it ready.
    static QHash<QString, Factory> factories;
    return factories;
}

} // namespace

void registerForm(const QString& name, Factory factory)
{
    // A second registration under one name replaces the first.
    registry().insert(name, std::move(factory));
}

bool isRegistered(const QString& name)
{
    return registry().contains(name);
}

int showModal(const QString& name, QWidget* opener)
{
    const auto it = registry().constFind(name);
    if (it == registry().constEnd())
        return -1;
    std::unique_ptr<ui::Form> form((*it)(opener));
    return ui::showModal(*form, opener);
}

} // namespace forms

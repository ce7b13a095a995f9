/*
 * Maps a help family to its file and remembers the last family shown in the shared context.
 */
#include "formkit/FormHelp.h"

#include "common/Context.h"
#include "platform/ui/HelpLauncher.h"

namespace help {

QString fileOf(const QString& family)
{
    if (family == kMenu)
        return QStringLiteral("Mhelp.chm");
    if (family == kJin)
        return QStringLiteral("Jhelp.chm");
    if (family == kHyo)
        return QStringLiteral("Hhelp.chm");
    return {};
}

} // namespace help

void showFormHelp(const QString& family, std::optional<int> contextId)
{
    // The comparison comes before the assignment below, or a change of family would go unnoticed.
    if (context::current().helpFamily != family)
        ui::help::closeAll();
    context::current().helpFamily = family;
    ui::help::open(help::fileOf(family), contextId);
}

#include "app/ShellForms.h"

#include "app/frmAbout.h"
#include "app/frmMenu000.h"
#include "common/Forms.h"
#include "company/frmBackup.h"
#include "company/frmDBSentaku.h"
#include "company/frmKaisha.h"
#include "company/frmSaiteki.h"

void registerShellForms()
{
    forms::registerFormClass<frmMenu000>(QStringLiteral("frmMenu000"));
    forms::registerFormClass<frmDBSentaku>(QStringLiteral("frmDBSentaku"));
    forms::registerFormClass<frmKaisha>(QStringLiteral("frmKaisha"));
    forms::registerFormClass<frmBackup>(QStringLiteral("frmBackup"));
    forms::registerFormClass<frmSaiteki>(QStringLiteral("frmSaiteki"));
    forms::registerFormClass<frmAbout>(QStringLiteral("frmAbout"));
}

#include "app/ShellForms.h"

#include "app/frmAbout.h"
#include "app/frmMenu000.h"
#include "common/Forms.h"
#include "company/frmBackup.h"
#include "company/frmDBSentaku.h"
#include "company/frmKaisha.h"
#include "company/frmSaiteki.h"

namespace {

template <class F>
void registerOne(const char* name)
{
    forms::registerForm(QString::fromLatin1(name), [](QWidget* parent) -> ui::Form* { return new F(parent); });
}

} // namespace

void registerShellForms()
{
    registerOne<frmMenu000>("frmMenu000");
    registerOne<frmDBSentaku>("frmDBSentaku");
    registerOne<frmKaisha>("frmKaisha");
    registerOne<frmBackup>("frmBackup");
    registerOne<frmSaiteki>("frmSaiteki");
    registerOne<frmAbout>("frmAbout");
}

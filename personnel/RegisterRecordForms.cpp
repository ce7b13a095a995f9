#include "personnel/RegisterRecordForms.h"

#include "common/Forms.h"
#include "personnel/frmJinjiCheck.h"
#include "personnel/frmJinjiIdou2.h"
#include "personnel/frmJinjiKazoku.h"
#include "personnel/frmJinjiSikaku.h"
#include "personnel/frmJinjiTaisyokusyori.h"
#include "personnel/frmMenuJinji.h"
#include "personnel/frmMenuJinjiSub.h"
#include "personnel/frmMenuJinjiTaisyoku.h"
#include "personnel/frmRireki.h"

namespace {

template <class F>
void registerAs(const char* name)
{
    forms::registerForm(QString::fromUtf8(name), [](QWidget* parent) -> ui::Form* { return new F(parent); });
}

} // namespace

void registerPersonnelRecordForms()
{
    using namespace personnel;
    registerAs<frmMenuJinji>("frmMenuJinji");
    registerAs<frmMenuJinjiSub>("frmMenuJinjiSub");
    registerAs<frmMenuJinjiTaisyoku>("frmMenuJinjiTaisyoku");
    registerAs<frmJinjiCheck>("frmJinjiCheck");
    registerAs<frmRireki>("frmRireki");
    registerAs<frmJinjiIdou2>("frmJinjiIdou2");
    registerAs<frmJinjiKazoku>("frmJinjiKazoku");
    registerAs<frmJinjiSikaku>("frmJinjiSikaku");
    registerAs<frmJinjiTaisyokusyori>("frmJinjiTaisyokusyori");
}

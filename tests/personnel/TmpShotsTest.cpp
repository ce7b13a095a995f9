/*
 * Draws the personnel windows into PNG files under /tmp for a person to look at; nothing is
 * asserted about the pictures. The menus and the check form come first, then the record form while
 * browsing, adding and answering a save with a message. The employee's code, name and hire date
 * then go into the context before the forms that deal with one employee are built.
 */
#include "personnel/frmJinjiCheck.h"
#include "personnel/frmJinjiIdou2.h"
#include "personnel/frmJinjiKazoku.h"
#include "personnel/frmJinjiSikaku.h"
#include "personnel/frmJinjiTaisyokusyori.h"
#include "personnel/frmMenuJinji.h"
#include "personnel/frmMenuJinjiSub.h"
#include "personnel/frmMenuJinjiTaisyoku.h"
#include "personnel/frmRireki.h"
#include "platform/ui/Japanese.h"
#include "tests/personnel/RecordFixture.h"
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>

namespace {
using namespace personnel;
class TmpShots : public recordtest::RecordFixture {};
void shot(QWidget& w, const char* name)
{
    // Events run before the grab so that pending layout and painting are done; "menu" ends up as
    // /tmp/per-menu.png.
    w.show();
    QApplication::processEvents();
    w.grab().save(QStringLiteral("/tmp/per-%1.png").arg(QString::fromLatin1(name)));
}
TEST_F(TmpShots, All)
{
    ui::installJapanese(*qApp);
    { frmMenuJinji m; shot(m, "menu"); }
    { frmMenuJinjiSub m; shot(m, "menusub"); }
    { frmMenuJinjiTaisyoku m; shot(m, "menutaisyoku"); }
    { frmJinjiCheck m; shot(m, "check"); }
    context::ShowAllEmployeesMode = true;
    frmRireki r; shot(r, "rireki");
    r.moveNext();
    const QString code = r.txtFields(0)->text();
    r.addRecord(); shot(r, "rireki-add");
    r.txtFields(0)->setText("3");
    r.txtFields(1)->setText("新人　太郎");
    r.txtFields(2)->setText("ｼﾝｼﾞﾝ");
    r.txtFields(3)->setText("2030/1/1");
    // Answers the message updateRecord raises, drawing a real box centred on a picture of the
    // form: a form 800 wide and a box 300 wide give x = 250.
    ui::setResponder([&](const ui::MessageCall& call) {
        QMessageBox box(QMessageBox::Critical, call.title, call.text, QMessageBox::Ok, &r);
        box.show();
        QApplication::processEvents();
        QPixmap form = r.grab();
        QPixmap message = box.grab();
        QPainter p(&form);
        p.drawPixmap((form.width() - message.width()) / 2, (form.height() - message.height()) / 2, message);
        p.end();
        form.save("/tmp/per-rireki-check.png");
        return ui::Answer::Ok;
    });
    r.updateRecord();
    ui::clearResponder();
    r.cancelRecord();
    context::CurrentEmployeeCode = code;
    // Read after the cancel, because box 1 held the typed name until then.
    context::CurrentEmployeeName = r.txtFields(1)->text();
    context::CurrentHireDate = r.txtFields(4)->text();
    { frmJinjiIdou2 f; shot(f, "idou"); f.editRecord(); shot(f, "idou-edit"); }
    { frmJinjiKazoku f; shot(f, "kazoku"); }
    { frmJinjiSikaku f; shot(f, "sikaku"); }
    { frmJinjiTaisyokusyori f; shot(f, "taisyoku"); }
}
}

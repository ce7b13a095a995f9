// The faces of every menu: each caption fits its face on the lines the
// wrapping rule gives it, and no face runs into another one; faces side by
// side keep a gap (a face with the list button stacked under it may touch).
#include "app/RegisterAllForms.h"
#include "common/Context.h"
#include "formkit/Forms.h"
#include "formkit/MenuForm.h"
#include "platform/ui/Japanese.h"
#include "tests/common/ShellFixture.h"

#include <QApplication>

#include <memory>

namespace {

class MenuLayoutTest : public shelltest::ShellFixture {};

// The horizontal room between two faces side by side; negative when they
// overlap, and INT_MAX for faces one above the other.
int sideGap(const QRect& a, const QRect& b)
{
    if (a.bottom() < b.top() || b.bottom() < a.top())
        return INT_MAX;
    return std::max(b.left() - a.right(), a.left() - b.right()) - 1;
}

TEST_F(MenuLayoutTest, EveryCaptionFitsItsFaceAndNoFaceRunsIntoAnother)
{
    ui::installJapanese(*qApp);
    makeCompany(QStringLiteral("テスト商事"));
    openCompany(QStringLiteral("テスト商事"));
    registerAllForms();
    context::current().road = context::Road::InputAdjust;
    int faces = 0;
    for (const char* name : {"frmMenu000", "frmMenuMasuta", "frmMenuJinji", "frmMenuJinjiSub", "frmMenuJinjiTaisyoku",
                             "frmMenuHyouka", "frmMenuHSyuukei", "frmMenuHCyousei", "frmMenuHCyouseiSub",
                             "frmMenuHCyouseiSub2", "frmMenuHKatsuyou", "frmHDatasakusei", "frmHCheckhyouSub"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<ui::Form> form(forms::create(QString::fromLatin1(name), nullptr));
        ASSERT_TRUE(form);
        const QList<MenuButton*> buttons = form->findChildren<MenuButton*>();
        for (MenuButton* button : buttons) {
            if (button->isHidden() || button->text().isEmpty())
                continue;
            const int room = button->width() - 4;
            const QStringList lines = menu::captionLines(button->text(), button->font(), room);
            for (const QString& line : lines)
                EXPECT_LE(button->fontMetrics().horizontalAdvance(QString(line).remove(u'&')), room)
                    << line.toStdString();
            EXPECT_LE(lines.size() * button->fontMetrics().height(), button->height() - 4)
                << button->text().toStdString();
            for (MenuButton* other : buttons) {
                if (other <= button || other->isHidden() || other->parentWidget() != button->parentWidget())
                    continue;
                EXPECT_FALSE(button->geometry().intersects(other->geometry()))
                    << button->text().toStdString() << " overlaps " << other->text().toStdString();
                EXPECT_GE(sideGap(button->geometry(), other->geometry()), 2)
                    << button->text().toStdString() << " beside " << other->text().toStdString();
            }
            ++faces;
        }
    }
    EXPECT_GT(faces, 0);
}

} // namespace

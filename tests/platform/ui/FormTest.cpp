#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {

using ui::Form;
using ui::Placement;

TEST(Twips, ConvertWithTheLogicalResolution)
{
    testsupport::application();
    const double dpi = ui::logicalDpi();
    EXPECT_GT(dpi, 0);
    EXPECT_EQ(ui::twipsToPixels(1440), qRound(dpi));
    EXPECT_EQ(ui::twipsToPixels(0), 0);
    EXPECT_NEAR(ui::pixelsToTwips(ui::twipsToPixels(7770)), 7770, 1440 / dpi);
    EXPECT_EQ(ui::sizeFromTwips(7770, 4770), QSize(ui::twipsToPixels(7770), ui::twipsToPixels(4770)));
}

TEST(Placement, OneThirdOfTheFreeScreen)
{
    const QRect screen(0, 0, 1200, 900);
    EXPECT_EQ(ui::thirdOfFreeSpace(screen, QSize(600, 300)), QPoint(200, 200));
    EXPECT_EQ(ui::thirdOfFreeSpace(screen, screen.size()), QPoint(0, 0));
    EXPECT_EQ(ui::thirdOfFreeSpace(screen, QSize(1500, 1200)), QPoint(-100, -100));
    EXPECT_EQ(ui::thirdOfFreeSpace(QRect(1920, 30, 1200, 900), QSize(600, 300)), QPoint(2120, 230));
}

TEST(Placement, ParkingIsBeyondTheDesktop)
{
    const QPoint main(100, 50);
    const QRect small(0, 0, 800, 600);
    const int aside = ui::twipsToPixels(ui::kParkTwips);
    EXPECT_EQ(ui::parkingPlace(main, small), main + QPoint(aside, aside));
    const QRect wide(0, 0, 7680, 4320);
    const QPoint parked = ui::parkingPlace(main, wide);
    EXPECT_GT(parked.x(), wide.right());
    EXPECT_GT(parked.y(), wide.bottom());
}

class FormStack : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        main.resize(ui::sizeFromTwips(12000, 8600));
        main.move(100, 50);
        main.show();
        ui::setMainWindow(&main);
    }
    void TearDown() override { ui::setMainWindow(nullptr); }

    QPoint docked(double leftTwips = ui::kDockLeftTwips) const
    {
        return main.pos() + QPoint(ui::twipsToPixels(leftTwips), ui::twipsToPixels(ui::kDockTopTwips));
    }
    bool parked(const QWidget& w) const { return !w.screen()->virtualGeometry().intersects(w.frameGeometry()); }

    QWidget main;
};

class CountingForm : public Form {
public:
    using Form::Form;
    int activations = 0;

protected:
    void onActivate() override { ++activations; }
};

TEST_F(FormStack, DockAndParkFollowTheMainWindow)
{
    Form form;
    form.dockToMainWindow();
    EXPECT_EQ(form.pos(), docked());
    form.parkOffScreen();
    EXPECT_EQ(form.pos(), ui::parkingPlace(main.pos(), form.screen()->virtualGeometry()));
    // Clear while parked, where a window manager keeps a corner in sight.
    EXPECT_EQ(form.windowOpacity(), 0.0);
    main.move(300, 120);
    form.dockToMainWindow();
    EXPECT_EQ(form.pos(), docked());
    EXPECT_EQ(form.windowOpacity(), 1.0);
}

// A docked opener parks while its child is up and docks again at the main
// window's new place when the child closes; each activation runs onActivate.
TEST_F(FormStack, OpenerParksWhileChildIsUp)
{
    CountingForm menu;
    menu.setSizeTwips(7770, 4770);
    CountingForm child;
    QPoint menuOnShow, childOnShow, menuWhileChild, menuAfterChild;
    bool menuParked = false;
    int menuActivationsWhileChild = 0;
    const QPoint dockedAtStart = docked();

    QTimer::singleShot(0, [&] {
        menuOnShow = menu.pos();
        EXPECT_EQ(ui::topForm(), &menu);
        QTimer::singleShot(0, [&] {
            childOnShow = child.pos();
            menuParked = parked(menu);
            menuWhileChild = menu.pos();
            menuActivationsWhileChild = menu.activations;
            EXPECT_EQ(ui::topForm(), &child);
            main.move(250, 90);
            child.accept();
        });
        EXPECT_EQ(child.exec(), int(QDialog::Accepted));
        menuAfterChild = menu.pos();
        menu.reject();
    });
    EXPECT_EQ(menu.exec(), int(QDialog::Rejected));

    EXPECT_EQ(menuOnShow, dockedAtStart);
    EXPECT_EQ(childOnShow, menuOnShow);
    EXPECT_TRUE(menuParked) << menuWhileChild.x() << "," << menuWhileChild.y();
    EXPECT_EQ(menuAfterChild, docked());
    EXPECT_EQ(menuActivationsWhileChild, 1);
    EXPECT_EQ(menu.activations, 2);
    EXPECT_EQ(child.activations, 1);
    EXPECT_EQ(ui::topForm(), nullptr);
    EXPECT_EQ(menu.size(), ui::sizeFromTwips(7770, 4770));
}

// A dialog that is not a form (a report's preview) opens over the main
// window, not over its opener, which stands aside meanwhile.
TEST_F(FormStack, ADialogThatIsNoFormOpensOverTheMainWindow)
{
    main.move(0, 0);
    Form menu;
    menu.setSizeTwips(7770, 4770);
    QDialog preview;
    preview.resize(400, 300);
    QRect shownAt;
    bool menuParked = false;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] {
            shownAt = preview.frameGeometry();
            menuParked = parked(menu);
            preview.reject();
        });
        ui::showModal(preview, &menu);
        menu.reject();
    });
    menu.exec();
    EXPECT_TRUE(menuParked);
    EXPECT_LE((shownAt.center() - main.frameGeometry().center()).manhattanLength(), 10)
        << shownAt.x() << "," << shownAt.y();
}

TEST(Placement, CentredOverAWindowWithinTheScreen)
{
    const QRect screen(0, 0, 1280, 1024);
    EXPECT_EQ(ui::centredOver(QRect(100, 100, 800, 600), QSize(400, 300), screen), QPoint(300, 250));
    // At the screen's edge, as far as the window stays on it.
    EXPECT_EQ(ui::centredOver(QRect(900, 800, 400, 200), QSize(600, 400), screen), QPoint(680, 624));
    // A window larger than the screen keeps its top-left corner on it.
    EXPECT_EQ(ui::centredOver(QRect(0, 0, 400, 300), QSize(2000, 1500), screen), QPoint(0, 0));
}

TEST_F(FormStack, BesideAndPositionedFormsAreNeverParked)
{
    for (Placement placement : {Placement::DockedBeside, Placement::Positioned}) {
        Form opener(nullptr, placement);
        Form child;
        QPoint openerOnShow, openerWhileChild;
        QTimer::singleShot(0, [&] {
            openerOnShow = opener.pos();
            QTimer::singleShot(0, [&] {
                openerWhileChild = opener.pos();
                child.accept();
            });
            child.exec();
            opener.accept();
        });
        opener.exec();
        EXPECT_EQ(openerWhileChild, openerOnShow);
        if (placement == Placement::DockedBeside) {
            EXPECT_EQ(openerOnShow, docked(ui::kDockBesideLeftTwips));
        }
    }
}

TEST_F(FormStack, PositionedFormStandsAtOneThirdOfTheScreen)
{
    Form dialog(nullptr, Placement::Positioned);
    dialog.setSizeTwips(7680, 4680);
    dialog.positionForm();
    EXPECT_EQ(dialog.pos(), ui::thirdOfFreeSpace(main.screen()->availableGeometry(), dialog.frameGeometry().size()));
}

TEST_F(FormStack, ActivationRestoresThePointer)
{
    Form form;
    ui::setBusyCursor();
    ui::setBusyCursor();
    Qt::CursorShape shapeOnShow = Qt::WaitCursor;
    QTimer::singleShot(0, [&] {
        shapeOnShow = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        form.accept();
    });
    form.exec();
    EXPECT_EQ(shapeOnShow, Qt::ArrowCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FormStack, BusyCursorLastsForItsScope)
{
    {
        ui::BusyCursor busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace

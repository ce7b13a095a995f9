#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "tests/support/Application.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <functional>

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

TEST(Placement, AWindowIsKeptWithinTheScreen)
{
    // The screen without a panel of 30 pixels at its top.
    const QRect screen(0, 30, 1093, 584);
    const struct Case {
        const char* name;
        QRect frame;
        QRect kept;
    } cases[] = {
        {"within the screen", {100, 40, 800, 500}, {100, 40, 800, 500}},
        {"on its edges", {0, 30, 1093, 584}, {0, 30, 1093, 584}},
        {"below its foot", {146, 41, 804, 600}, {146, 30, 804, 584}},
        {"past its right edge", {400, 100, 804, 300}, {289, 100, 804, 300}},
        {"over the panel", {10, 0, 300, 200}, {10, 30, 300, 200}},
        {"left of it and above it", {-50, -20, 300, 200}, {0, 30, 300, 200}},
        {"higher than the screen", {146, 41, 804, 700}, {146, 30, 804, 584}},
        {"larger than the screen", {-100, -100, 1500, 1200}, {0, 30, 1093, 584}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::keptWithin(screen, c.frame), c.kept) << c.name;
    EXPECT_EQ(ui::keptWithin(QRect(), QRect(-10, -10, 50, 50)), QRect(-10, -10, 50, 50));
}

// The main window on a screen smaller than its minimum size: shrunk, frame
// included, to the screen.
TEST(Placement, AWindowLargerThanTheScreenIsShrunkToIt)
{
    testsupport::application();
    QWidget window;
    const QRect screen = window.screen()->availableGeometry();
    window.setMinimumSize(screen.size());
    window.resize(screen.size() + QSize(200, 100));
    window.move(screen.topLeft() + QPoint(50, 40));
    window.show();
    QCoreApplication::processEvents();
    ui::keepOnScreen(&window, ui::Fit::MoveAndShrink);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry(), screen);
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
    form.setSizeTwips(4500, 3000); // within the screen at either place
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

// The window manager moves or resizes the main window while forms are up:
// the form on top follows it at once, as it stands in the main window's
// client area, and the parked form under it stays aside.
TEST_F(FormStack, DockedFormFollowsTheMainWindowAndAParkedOneStaysAside)
{
    const QRect start = main.geometry();
    const struct Case {
        const char* name;
        std::function<void(QWidget&)> change;
    } cases[] = {
        {"moved", [](QWidget& w) { w.move(250, 90); }},
        {"resized from its top-left corner", [](QWidget& w) { w.setGeometry(w.geometry().adjusted(-60, -30, 0, 0)); }},
        {"maximised", [](QWidget& w) { w.showMaximized(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto returnToStart = [&] {
            main.showNormal();
            main.setGeometry(start);
            QCoreApplication::processEvents();
        };
        // From the start, then changed: the form stands docked after each.
        const auto changeMainWindowUnder = [&](const Form& form) {
            returnToStart();
            EXPECT_EQ(form.pos(), docked()) << "at the start";
            const QPoint before = main.pos();
            c.change(main);
            QCoreApplication::processEvents();
            EXPECT_NE(main.pos(), before) << "the main window stood where it was";
            EXPECT_EQ(form.pos(), docked()) << "after the change";
        };
        Form menu;
        menu.setSizeTwips(4500, 3000); // within the screen at every place
        Form child;
        child.setSizeTwips(4500, 3000);
        QPoint menuWhileChild;
        bool menuParked = false;
        QTimer::singleShot(0, [&] {
            changeMainWindowUnder(menu);
            QTimer::singleShot(0, [&] {
                changeMainWindowUnder(child);
                menuParked = parked(menu);
                menuWhileChild = menu.pos();
                child.accept();
            });
            child.exec();
            menu.accept();
        });
        menu.exec();
        EXPECT_TRUE(menuParked) << menuWhileChild.x() << "," << menuWhileChild.y();
        returnToStart();
    }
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

// The program places its forms itself, which a Wayland compositor does not
// let it do; a window system the user named is kept.
TEST(Placement, TheWindowSystemThatLetsTheProgramPlaceWindowsIsPreferred)
{
    const QByteArray before = qgetenv("QT_QPA_PLATFORM");
    const bool wasSet = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    const struct {
        const char* set; // nullptr: not set
        const char* chosen;
    } cases[] = {{nullptr, "xcb;wayland"}, {"", "xcb;wayland"}, {"wayland", "wayland"}, {"offscreen", "offscreen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set ? c.set : "(not set)");
        c.set ? qputenv("QT_QPA_PLATFORM", c.set) : qunsetenv("QT_QPA_PLATFORM");
        ui::preferPlacedWindows();
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray(c.chosen));
    }
    wasSet ? qputenv("QT_QPA_PLATFORM", before) : qunsetenv("QT_QPA_PLATFORM");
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
        opener.setSizeTwips(4500, 3000); // within the screen beside the main window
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

// A form larger than the free screen keeps its title bar on the screen; a
// docked form under a main window moved low stays on it whole.
TEST_F(FormStack, FormsStandWithinTheScreen)
{
    const QRect screen = main.screen()->availableGeometry();
    Form large(nullptr, Placement::Positioned);
    large.setFixedSize(screen.size() + QSize(300, 200));
    large.positionForm();
    EXPECT_EQ(large.pos(), screen.topLeft());

    Form docked;
    docked.setSizeTwips(7770, 4770);
    main.move(screen.left() + 20, screen.bottom() - 200);
    docked.dockToMainWindow();
    // Counted with the main window's frame, as the form is not framed yet.
    const QSize frame = main.frameGeometry().size() - main.size();
    EXPECT_TRUE(screen.contains(QRect(docked.pos(), docked.size() + frame)))
        << docked.y() << "+" << docked.height() << "+" << frame.height();
    EXPECT_EQ(docked.x(), this->docked().x());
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

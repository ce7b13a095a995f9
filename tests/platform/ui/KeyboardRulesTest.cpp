// The keyboard rules of every window: Tab leaves a list or grid without
// moving its current row, Enter presses the focused button unless the
// button moves on with Enter, and a choice's drop-down list opens on the row
// it shows and keeps the keys that go down in it; the second press of a
// double click acts only where the first press went.
#include "platform/ui/Input.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Counts the key presses that reach a control past the application's filters.
class KeyCounter : public QObject {
public:
    KeyCounter(QWidget* control, int& count) : QObject(control), m_count(count) { control->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == QEvent::KeyPress;
        return false;
    }

private:
    int& m_count;
};

class KeyboardRulesTest : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        ui::installKeyboardRules(*qApp);
        layout = new QVBoxLayout(&dialog);
        for (int row = 0; row < 3; ++row)
            rows.appendRow(
                {new QStandardItem(QStringLiteral("00%1").arg(row)), new QStandardItem(QStringLiteral("氏名"))});
    }

    template <class W> W* add(W* widget)
    {
        layout->addWidget(widget);
        return widget;
    }

    // Shows the dialog, as long as a window takes to settle when it is new.
    void showWithFocusOn(QWidget* widget)
    {
        const bool shown = dialog.isVisible();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        if (!shown)
            QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
        widget->setFocus();
        ASSERT_TRUE(widget->hasFocus());
    }

    static void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    static void release(QWidget* target, Qt::Key key, bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(target, &event);
    }

    QDialog dialog;
    QVBoxLayout* layout = nullptr;
    QStandardItemModel rows;
};

TEST_F(KeyboardRulesTest, TabAndShiftTabLeaveListsAndGridsWhileTheArrowsMoveInside)
{
    auto* before = add(new QLineEdit(&dialog));
    auto* grid = add(new QTableView(&dialog));
    auto* list = add(new QListView(&dialog));
    auto* after = add(new QPushButton(QStringLiteral("閉じる"), &dialog));
    grid->setModel(&rows);
    list->setModel(&rows);
    for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(grid), static_cast<QAbstractItemView*>(list)}) {
        SCOPED_TRACE(view->metaObject()->className());
        showWithFocusOn(view);
        view->setCurrentIndex(rows.index(1, 0));

        press(view, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), view == grid ? static_cast<QWidget*>(list) : after);
        EXPECT_EQ(view->currentIndex().row(), 1) << "Tab moved the current row";
        view->setFocus();
        press(view, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), view == grid ? static_cast<QWidget*>(before) : grid);
        EXPECT_EQ(view->currentIndex().row(), 1) << "Shift+Tab moved the current row";

        view->setFocus();
        press(view, Qt::Key_Down);
        EXPECT_TRUE(view->hasFocus());
        EXPECT_EQ(view->currentIndex().row(), 2);
    }
}

TEST_F(KeyboardRulesTest, EnterPressesTheFocusedButtonUnlessEnterMovesOnThere)
{
    auto* field = add(new QLineEdit(&dialog));
    auto* option = add(new QRadioButton(QStringLiteral("有"), &dialog));
    auto* show = add(new QPushButton(QStringLiteral("表示(&V)"), &dialog));
    auto* moving = add(new QPushButton(QStringLiteral("次へ"), &dialog));
    auto* tool = add(new QToolButton(&dialog));
    add(new QLineEdit(&dialog));
    // As on the forms: Enter in a field never reaches a default button.
    for (QPushButton* button : {show, moving})
        button->setAutoDefault(false);
    ui::enterMovesToNext(field);
    ui::enterMovesToNext(option);
    ui::enterMovesToNext(moving);
    int shown = 0;
    int moved = 0;
    QObject::connect(show, &QPushButton::clicked, [&] { ++shown; });
    QObject::connect(moving, &QPushButton::clicked, [&] { ++moved; });

    showWithFocusOn(show);
    press(show, Qt::Key_Return);
    press(show, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(show->hasFocus());
    press(show, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(shown, 2) << "Ctrl+Enter is no plain Enter";
    int tools = 0;
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tools; });
    tool->setFocus();
    press(tool, Qt::Key_Return);
    EXPECT_EQ(tools, 1);

    // Where Enter moves on to the next field, it still does, and presses nothing.
    moving->setFocus();
    press(moving, Qt::Key_Return);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(QApplication::focusWidget(), tool);
    field->setFocus();
    press(field, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), option);
    press(option, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), show);
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(shown, 2);
}

// A button pressed by its access key takes the focus, as a click gives it,
// as its click runs: before a window it opens shows, so that the window gives
// the keyboard back to it; the control that took its place takes it where the
// click hid the button; and none does when the click closes its window.
TEST_F(KeyboardRulesTest, AnAccessKeyMovesTheFocusToItsButtonAsItsClickRuns)
{
    auto* field = add(new QLineEdit(&dialog));
    auto* show = add(new QPushButton(QStringLiteral("表示(&V)"), &dialog));
    auto* open = add(new QPushButton(QStringLiteral("開く(&O)"), &dialog));
    // Two toggles at one place, outside the layout.
    auto* showMore = new QPushButton(QStringLiteral("表示(&Z)"), &dialog);
    auto* showLess = new QPushButton(QStringLiteral("非表示(&Z)"), &dialog);
    for (QPushButton* toggle : {showMore, showLess})
        toggle->setGeometry(300, 0, 80, 24);
    auto* close = add(new QPushButton(QStringLiteral("閉じる(&B)"), &dialog));
    int shown = 0;
    QObject::connect(show, &QPushButton::clicked, [&] { ++shown; });
    bool focusedAsItOpened = false;
    QObject::connect(open, &QPushButton::clicked, [&] {
        QDialog opened(&dialog);
        QTimer::singleShot(0, &opened, [&] {
            focusedAsItOpened = dialog.focusWidget() == open;
            opened.reject();
        });
        opened.exec();
    });
    QObject::connect(showMore, &QPushButton::clicked, [&] {
        showMore->hide();
        showLess->show();
    });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    showLess->hide();
    showWithFocusOn(field);
    QTest::keyClick(field, Qt::Key_V, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown == 1; }));
    EXPECT_TRUE(show->hasFocus());

    field->setFocus();
    QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return focusedAsItOpened; }));

    // A toggle that gives way to its counterpart at its place hands it the focus.
    QApplication::setActiveWindow(&dialog);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return showLess->hasFocus(); }));

    // A button whose click puts the focus on a field (opened for input) and
    // gives way to another at its place (編集 to ｷｬﾝｾﾙ) leaves it there.
    QObject::connect(showLess, &QPushButton::clicked, [&] {
        field->setFocus();
        showLess->hide();
        showMore->show();
    });
    QTest::keyClick(showLess, Qt::Key_Z, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return showMore->isVisible(); }));
    QApplication::processEvents();
    EXPECT_TRUE(field->hasFocus());

    field->setFocus();
    bool closeFocused = false;
    QObject::connect(qApp, &QApplication::focusChanged, close,
                     [&](QWidget*, QWidget* now) { closeFocused |= now == close; });
    QTest::keyClick(field, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }));
    EXPECT_FALSE(closeFocused);
}

// A button pressed by its access key whose click only shows a message (a
// refusal, a question answered いいえ) has the focus when the message goes:
// the message gives the keyboard back to the button, not to the field or
// grid the key was pressed in.
TEST_F(KeyboardRulesTest, AnAccessKeyWhoseClickShowsAMessageLeavesTheFocusOnItsButton)
{
    auto* field = add(new QLineEdit(&dialog));
    auto* grid = add(new QTableView(&dialog));
    grid->setModel(&rows);
    auto* confirm = add(new QPushButton(QStringLiteral("【確定】(&Z)"), &dialog));
    int answered = 0;
    QObject::connect(confirm, &QPushButton::clicked, [&] {
        QTimer::singleShot(50, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        ui::message(QStringLiteral("データを確定してよろしいですか？"), QStringLiteral("データ確定の確認"),
                    ui::Icon::None, ui::Buttons::YesNo);
        ++answered;
    });
    int pressed = 0;
    for (QWidget* from : {static_cast<QWidget*>(field), static_cast<QWidget*>(grid)}) {
        showWithFocusOn(from);
        QTest::keyClick(from, Qt::Key_Z, Qt::AltModifier);
        ++pressed;
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered == pressed; }));
        QApplication::processEvents();
        EXPECT_TRUE(confirm->hasFocus()) << "pressed from " << from->metaObject()->className() << ", focus on "
                                         << (QApplication::focusWidget()
                                                 ? QApplication::focusWidget()->metaObject()->className()
                                                 : "none");
    }
}

// Alt with a letter that is no button's access key types nothing, neither
// into an empty box nor over a selection; the access key of a button still
// presses it.
TEST_F(KeyboardRulesTest, AnAltLetterThatIsNoAccessKeyTypesNothing)
{
    auto* field = add(new QLineEdit(QStringLiteral("2025年3月31日"), &dialog));
    auto* button = add(new QPushButton(QStringLiteral("退職処理(&T)"), &dialog));
    int pressed = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++pressed; });
    showWithFocusOn(field);
    for (bool enabled : {true, false}) {
        button->setEnabled(enabled);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_T, Qt::AltModifier);
        if (enabled) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return pressed == 1; }));
        }
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(field->text(), QStringLiteral("2025年3月31日")) << (enabled ? "enabled" : "disabled");
    }
    EXPECT_EQ(pressed, 1);
    field->clear();
    QTest::keyClick(field, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClicks(field, QStringLiteral("q"));
    EXPECT_EQ(field->text(), QStringLiteral("q"));

    // An open menu keeps Alt with its item's letter: Alt held through the
    // menu's letter and the item's chooses the item.
    QMenu menu(&dialog);
    int opened = 0;
    QObject::connect(menu.addAction(QStringLiteral("会社指定(&O)...")), &QAction::triggered, [&] { ++opened; });
    menu.popup(dialog.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }));
    QTest::keyClick(&menu, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened == 1; }));
}

// A character a text box's rule refuses never reaches the box: the box typed
// it over its selection and took it back, and a screen reader heard "selection
// deleted" while nothing changed. A blank, which the rule drops around a
// pasted number, is refused as well: typed over the selection, it would leave
// the box empty. A character it takes still reaches it.
TEST_F(KeyboardRulesTest, ACharacterTheBoxRefusesDoesNotReachIt)
{
    auto* code = add(new QLineEdit(QStringLiteral("01"), &dialog));
    ui::acceptDigitsOnly(code);
    int reached = 0;
    KeyCounter counter(code, reached);
    showWithFocusOn(code);
    code->selectAll();
    for (const char* refused : {"x", "-", "あ", " "}) {
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8(refused));
        QApplication::sendEvent(code, &typed);
    }
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(code->text(), QStringLiteral("01"));
    EXPECT_EQ(code->selectedText(), QStringLiteral("01"));
    QTest::keyClicks(code, QStringLiteral("7"));
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(code->text(), QStringLiteral("7"));
}

// A paste with no text on the clipboard (none, or a picture) leaves the text
// box as it was: the box typed the empty text over its selection, and the
// whole text, selected as the keyboard entered it, was gone. A paste of a
// text still replaces the selection.
TEST_F(KeyboardRulesTest, APasteWithNoTextOnTheClipboardLeavesTheBoxAsItWas)
{
    auto* box = add(new QLineEdit(QStringLiteral("東京都港区"), &dialog));
    showWithFocusOn(box);
    QClipboard* clipboard = QApplication::clipboard();
    for (const bool picture : {false, true}) {
        clipboard->clear();
        if (picture)
            clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_Insert, Qt::ShiftModifier}}) {
            box->selectAll();
            press(box, key, modifiers);
            EXPECT_EQ(box->text(), QStringLiteral("東京都港区")) << (picture ? "picture " : "empty ") << key;
        }
    }
    clipboard->setText(QStringLiteral("大阪"));
    box->selectAll();
    press(box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("大阪"));
}

// A paste that the box's length limit would cut leaves the box as it was and
// tells the length it would give and the limit, by key, by 貼り付け of the
// box's menu and by a drop: the box took what fit and dropped the rest, and
// "1234567" pasted into a code box of six became the other code "123456". A
// paste that fits is taken, and a digit typed past the limit is still not
// taken, without a word. Every paste is measured and put in as the box's
// rule takes it, without the blanks around a number: a code of six copied
// from a spreadsheet's cell, a line break after it, was refused as seven
// long, and one with blanks around it that fitted did nothing.
TEST_F(KeyboardRulesTest, APasteTheBoxWouldCutLeavesItAsItWasAndSaysSo)
{
    auto* code = add(new QLineEdit(&dialog));
    code->setMaxLength(6);
    ui::acceptDigitsOnly(code);
    code->setAccessibleName(QStringLiteral("社員Code"));
    showWithFocusOn(code);
    testsupport::MessageLog log;
    QClipboard* clipboard = QApplication::clipboard();
    const auto menuPaste = [&](const QString& text) {
        clipboard->setText(text);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, code->rect().center(),
                                  code->mapToGlobal(code->rect().center()));
        QApplication::sendEvent(code, &menuKey);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        QTest::keyClick(menu, Qt::Key_P);
        EXPECT_FALSE(menu->isVisible());
    };
    // Dragged in and dropped at the end of the text; answered as taken only
    // when taken, so that a side that moved the text keeps it when it is not.
    const auto drop = [&](const QString& text) {
        const QString before = code->text();
        QMimeData data;
        data.setText(text);
        const QPoint end(code->width() - 4, code->height() / 2);
        QDragEnterEvent entered(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(code, &entered);
        ASSERT_TRUE(entered.isAccepted());
        QDropEvent dropped(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(code, &dropped);
        EXPECT_EQ(dropped.isAccepted() && dropped.dropAction() != Qt::IgnoreAction, code->text() != before);
    };
    struct Path {
        const char* name;
        bool overSelection; // the paste takes the selection's place
        std::function<void(const QString&)> paste;
    };
    const Path paths[] = {
        {"Ctrl+V", true,
         [&](const QString& text) {
             clipboard->setText(text);
             press(code, Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert", true,
         [&](const QString& text) {
             clipboard->setText(text);
             press(code, Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"menu", true, menuPaste},
        {"drop", false, drop},
    };
    struct Case {
        QString before;
        bool selected;
        QString pasted;
        QString after;
        int length; // the length the message tells; 0 for a paste taken
    };
    for (const Path& path : paths) {
        const bool over = path.overSelection;
        const Case cases[] = {
            {QStringLiteral("12"), false, QStringLiteral("34567"), QStringLiteral("12"), 7},
            {QStringLiteral("12"), false, QStringLiteral("3456"), QStringLiteral("123456"), 0},
            {QStringLiteral("900001"), true, QStringLiteral("1234567"), QStringLiteral("900001"), over ? 7 : 13},
            {QStringLiteral("900001"), true, QStringLiteral("123456"),
             over ? QStringLiteral("123456") : QStringLiteral("900001"), over ? 0 : 12},
            {QString(), false, QStringLiteral("123456\n"), QStringLiteral("123456"), 0},
            {QStringLiteral("12"), false, QStringLiteral(" 34\n"), QStringLiteral("1234"), 0},
            {QStringLiteral("900001"), true, QStringLiteral(" 12\t"),
             over ? QStringLiteral("12") : QStringLiteral("900001"), over ? 0 : 8},
            {QStringLiteral("12"), false, QStringLiteral("34567\r\n"), QStringLiteral("12"), 7},
            {QStringLiteral("900001"), true, QStringLiteral(" \n"), QStringLiteral("900001"), 0},
        };
        for (const Case& c : cases) {
            code->setFocus();
            code->setText(c.before);
            if (c.selected)
                code->selectAll();
            log.clear();
            path.paste(c.pasted);
            QApplication::processEvents();
            const std::string what =
                std::string(path.name) + " of " + c.pasted.toStdString() + " into " + c.before.toStdString();
            EXPECT_EQ(code->text(), c.after) << what;
            if (c.length == 0) {
                EXPECT_TRUE(log.empty()) << what;
                continue;
            }
            EXPECT_EQ(code->selectedText(), c.selected ? c.before : QString()) << what;
            EXPECT_EQ(code->cursorPosition(), c.before.size()) << what;
            EXPECT_EQ(log.count(), 1) << what;
            if (!log.empty()) {
                EXPECT_LAST_MESSAGE(log,
                                    QStringLiteral("項目の長さ(%1)が制限(6)を越えています。 ･･･社員Code").arg(c.length),
                                    QStringLiteral("入力のエラー"), ui::Icon::Critical);
            }
        }
    }
    code->setText(QStringLiteral("123456"));
    log.clear();
    QTest::keyClicks(code, QStringLiteral("7"));
    EXPECT_EQ(code->text(), QStringLiteral("123456"));
    EXPECT_TRUE(log.empty());
}

// A button that fills a list and sends the focus to it leaves the focus
// there when pressed by its access key, also from the list itself; the list
// then takes the focus anew, as after a mouse click, so a screen reader tells
// of it and of its new rows.
TEST_F(KeyboardRulesTest, AnAccessKeyThatRefillsTheFocusedListLeavesTheFocusThere)
{
    auto* field = add(new QLineEdit(&dialog));
    auto* list = add(new QTableView(&dialog));
    list->setModel(&rows);
    auto* fill = add(new QPushButton(QStringLiteral("表示(&F)"), &dialog));
    int clicks = 0;
    int pressed = 0;
    QObject::connect(fill, &QPushButton::clicked, [&] {
        ++clicks;
        ui::focusFilledList(list);
    });
    std::vector<QWidget*> focused;
    QObject watching;
    QObject::connect(qApp, &QApplication::focusChanged, &watching,
                     [&](QWidget*, QWidget* now) { focused.push_back(now); });
    for (QWidget* from : {static_cast<QWidget*>(field), static_cast<QWidget*>(list)}) {
        showWithFocusOn(from);
        focused.clear();
        QTest::keyClick(from, Qt::Key_F, Qt::AltModifier);
        ++pressed;
        ASSERT_TRUE(QTest::qWaitFor([&] { return clicks == pressed; }));
        QApplication::processEvents();
        EXPECT_TRUE(list->hasFocus());
        ASSERT_FALSE(focused.empty());
        EXPECT_EQ(focused.back(), list);
    }
}

// A second window with a button that has the focus and counts its presses.
struct NewWindow {
    QDialog window;
    QPushButton* button = new QPushButton(QStringLiteral("実行(&R)"), &window);
    int pressed = 0;

    NewWindow()
    {
        button->setAutoDefault(true); // Enter would press it through the dialog too
        QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
    }
    void showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        button->setFocus();
    }
};

// A held key belongs to the window it went down in: its repeats and its
// release press nothing in a window that came up meanwhile, where a new
// press does.
TEST_F(KeyboardRulesTest, AHeldKeyPressesNothingInAnotherWindow)
{
    auto* opener = add(new QPushButton(QStringLiteral("開く"), &dialog));
    showWithFocusOn(opener);
    NewWindow opened;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Enter" : "Space");
        press(opener, key);
        opened.showActive();
        QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
        // Repeats, marked or (under load) told from the user's by their pace.
        for (int i = 0; i < 3; ++i) {
            press(opened.button, key, Qt::NoModifier, true);
            release(opened.button, key, true);
        }
        release(opened.button, key);
        press(opened.button, key);
        release(opened.button, key);
        EXPECT_EQ(opened.pressed, 0);
        EXPECT_FALSE(opened.button->isDown());

        // A moment after the release: no repeat of it.
        QTest::qWait(int(ui::kNewWindowSettleTime.count()));
        QTest::keyClick(opened.button, key);
        EXPECT_EQ(opened.pressed, 1) << "a new press presses";
        opened.pressed = 0;
        opened.window.hide();
        QApplication::setActiveWindow(&dialog);
    }
}

// A letter typed right after the same letter's access key reaches the box
// (編集(&E), then a name with an e at once): the access key's press goes to
// its button, past these rules, and its release is no repeat of the letter
// as it was typed last in another window, however soon the letter follows,
// as keys typed on during a look-up come all at once.
TEST_F(KeyboardRulesTest, ALetterTypedRightAfterItsAccessKeyReachesTheBox)
{
    auto* earlier = add(new QLineEdit(&dialog));
    showWithFocusOn(earlier);
    QTest::keyClicks(earlier, QStringLiteral("r"));
    NewWindow opened;
    auto* field = new QLineEdit(&opened.window);
    // The button opens the box for input, as 編集 does.
    QObject::connect(opened.button, &QPushButton::clicked, field, [field] { field->setFocus(); });
    opened.showActive();
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
    // The release comes to the box the click gave the keyboard to.
    QTest::keyPress(opened.button, Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(opened.pressed, 1);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyRelease(field, Qt::Key_R, Qt::AltModifier);
    QTest::keyClicks(field, QStringLiteral("rr"));
    EXPECT_EQ(field->text(), QStringLiteral("rr"));
}

// A window that has just come up takes no key that presses a button, nor
// its repeats; Escape still closes it, and once it has settled every key is
// its own.
TEST_F(KeyboardRulesTest, ANewWindowTakesNoButtonKeyWhileItSettles)
{
    NewWindow opened;
    opened.showActive();
    QTest::keyClick(opened.button, Qt::Key_Return);
    QTest::keyClick(opened.button, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(opened.button, Qt::Key_Space);
    QTest::keyClick(opened.button, Qt::Key_R, Qt::AltModifier);
    press(opened.button, Qt::Key_Return);
    press(opened.button, Qt::Key_Return, Qt::NoModifier, true);
    EXPECT_EQ(opened.pressed, 0);

    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
    press(opened.button, Qt::Key_Return, Qt::NoModifier, true);
    release(opened.button, Qt::Key_Return);
    EXPECT_EQ(opened.pressed, 0) << "the repeat of a key that went down too early";
    QTest::qWait(int(ui::kNewWindowSettleTime.count()));
    QTest::keyClick(opened.button, Qt::Key_Return);
    EXPECT_EQ(opened.pressed, 1);
    QTest::keyClick(opened.button, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened.pressed == 2; }));

    // Shown anew, it settles anew; Escape closes it at once.
    opened.window.hide();
    opened.showActive();
    QTest::keyClick(opened.button, Qt::Key_Return);
    EXPECT_EQ(opened.pressed, 2);
    QTest::keyClick(opened.button, Qt::Key_Escape);
    EXPECT_FALSE(opened.window.isVisible());
}

// A window marks its focused control from the moment it opens, as the
// keyboard's first move would: the button looks the same before Tab and
// after Tab and Shift+Tab bring the focus back to it.
TEST_F(KeyboardRulesTest, AWindowMarksItsFocusedControlAsItOpens)
{
    QPushButton* first = add(new QPushButton(QStringLiteral("次へ(&F)")));
    QPushButton* second = add(new QPushButton(QStringLiteral("キャンセル(&C)")));
    // As in the forms, whose buttons are no default buttons: a default
    // button is drawn outlined whether it is focused or not.
    for (QPushButton* button : {first, second})
        button->setAutoDefault(false);
    first->setFocus();
    showWithFocusOn(first);
    QCoreApplication::processEvents();
    const QImage opened = first->grab().toImage();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    QTest::keyClick(second, Qt::Key_Backtab);
    ASSERT_TRUE(first->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_EQ(first->grab().toImage(), opened);
}

// A window whose first control is an option of a group with another option
// chosen opens with the focus on the chosen one: Space there chooses nothing
// new.
TEST_F(KeyboardRulesTest, AWindowOpeningOnAnOptionGroupFocusesItsChosenOption)
{
    auto* half = add(new QRadioButton(QStringLiteral("半角ｶﾀｶﾅ"), &dialog));
    auto* full = add(new QRadioButton(QStringLiteral("全角カタカナ"), &dialog));
    add(new QLineEdit(&dialog));
    full->setChecked(true);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    EXPECT_TRUE(QTest::qWaitFor([&] { return full->hasFocus(); }));
    EXPECT_FALSE(half->isChecked());
}

// The drop-down list of a choice opens on the row it marks, none where nothing
// is chosen: Down chooses the entry after it, the first where nothing was
// chosen, End and Page Down move on from the first, and Enter in a list with
// no row marked chooses nothing.
TEST_F(KeyboardRulesTest, AChoiceOpensItsListOnTheRowItMarks)
{
    struct Case {
        const char* what;
        int chosen;
        QList<int> keys;
        int chosenAfter;
    };
    const Case cases[] = {
        {"nothing chosen, Down", -1, {Qt::Key_Down, Qt::Key_Return}, 0},
        {"nothing chosen, Enter", -1, {Qt::Key_Return, Qt::Key_Escape}, -1},
        {"nothing chosen, End", -1, {Qt::Key_End, Qt::Key_Return}, 2},
        {"nothing chosen, Page Down", -1, {Qt::Key_PageDown, Qt::Key_Return}, 2},
        {"nothing chosen, Up", -1, {Qt::Key_Up, Qt::Key_Return}, 0},
        {"the second chosen, Down", 1, {Qt::Key_Down, Qt::Key_Return}, 2},
    };
    auto* choice = add(new QComboBox);
    choice->addItems({QStringLiteral("中学校卒"), QStringLiteral("高等学校卒"), QStringLiteral("大学卒")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choice->setCurrentIndex(c.chosen);
        showWithFocusOn(choice);
        choice->showPopup();
        QAbstractItemView* list = choice->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
        for (int key : c.keys)
            QTest::keyClick(list, Qt::Key(key));
        EXPECT_EQ(choice->currentIndex(), c.chosenAfter);
        choice->hidePopup();
    }
}

// A key that goes down in a choice's drop-down list belongs to the list:
// held, its repeats and its release do nothing in the form under it once it
// closed the list. A held Escape closed the form after the list, and a held
// Enter went on from the choice through the next fields to a button it
// pressed (更新 stored the record in the middle of its input).
TEST_F(KeyboardRulesTest, AKeyHeldInADropDownListDoesNothingInTheFormUnderIt)
{
    struct Case {
        const char* what;
        Qt::Key key;
        int chosenAfter;
    };
    const Case cases[] = {
        {"Escape", Qt::Key_Escape, -1},
        {"Enter", Qt::Key_Return, 0},
    };
    auto* choice = add(new QComboBox);
    choice->addItems({QStringLiteral("電車"), QStringLiteral("バス"), QStringLiteral("徒歩")});
    ui::enterMovesToNext(choice);
    auto* update = add(new QPushButton(QStringLiteral("更新(&U)")));
    int updated = 0;
    QObject::connect(update, &QPushButton::clicked, [&] { ++updated; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        choice->setCurrentIndex(-1);
        showWithFocusOn(choice);
        choice->showPopup();
        QAbstractItemView* list = choice->view();
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyPress(list, c.key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isVisible(); }));
        // The repeats come to the control with the focus, or to the window.
        const auto underList = [&]() -> QWidget* {
            QWidget* focus = QApplication::focusWidget();
            return focus ? focus : &dialog;
        };
        for (int i = 0; i < 3; ++i)
            press(underList(), c.key, Qt::NoModifier, true);
        release(underList(), c.key);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(choice->currentIndex(), c.chosenAfter);
        EXPECT_TRUE(choice->hasFocus());
        EXPECT_EQ(updated, 0);
    }
}

// Counts the presses and double clicks that reach a control through the
// filters installed after the keyboard rules, as a form's leave check is.
class PressCounter : public QObject {
public:
    PressCounter(QWidget* control, int& count) : QObject(control), m_control(control), m_count(count)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        m_count += watched == m_control && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick);
        return false;
    }

private:
    QWidget* m_control;
    int& m_count;
};

// The first click of a double click on 追加 puts 更新 in its place, as the
// record bars swap; the second press pressed 更新, or the leave check of the
// empty field that 追加 had just opened refused it, at once. A button that
// stays in place takes both clicks.
TEST_F(KeyboardRulesTest, TheSecondPressOfADoubleClickActsOnlyWhereTheFirstWent)
{
    auto* bar = add(new QWidget);
    bar->setMinimumSize(200, 40);
    auto* addButton = new QPushButton(QStringLiteral("追加(&A)"), bar);
    auto* updateButton = new QPushButton(QStringLiteral("更新(&U)"), bar);
    auto* nextButton = new QPushButton(QStringLiteral("次へ(&N)"), bar);
    addButton->setGeometry(0, 0, 80, 30);
    updateButton->setGeometry(addButton->geometry());
    nextButton->setGeometry(100, 0, 80, 30);
    updateButton->hide();
    int added = 0;
    int updated = 0;
    int moved = 0;
    QObject::connect(addButton, &QPushButton::clicked, [&] {
        ++added;
        updateButton->show();
        addButton->hide();
    });
    QObject::connect(updateButton, &QPushButton::clicked, [&] { ++updated; });
    QObject::connect(nextButton, &QPushButton::clicked, [&] { ++moved; });
    int reachedUpdate = 0;
    PressCounter formFilter(updateButton, reachedUpdate);
    showWithFocusOn(nextButton);
    const auto doubleClick = [&](QWidget* button) {
        QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           button->mapTo(&dialog, button->rect().center()));
    };

    doubleClick(addButton);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(updated, 0) << "the second press pressed the button that came in the place of the first";
    EXPECT_EQ(reachedUpdate, 0) << "the form saw the second press on the button that came in the place of the first";
    EXPECT_TRUE(updateButton->isVisible());

    doubleClick(nextButton);
    EXPECT_EQ(moved, 2);
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      updateButton->mapTo(&dialog, updateButton->rect().center()));
    EXPECT_EQ(updated, 1) << "a click after the double click";
}

} // namespace

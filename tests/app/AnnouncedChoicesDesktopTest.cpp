// A combo box of any form announces a choice only when a key in it made the
// choice, and then names the choice it holds once the key has been handled;
// the focus coming in announces nothing, whatever the form does on entry
// (relisting the choices, dropping one the new list lacks). The record forms
// are in edit mode, where their choices take keys.
#include "platform/ui/Announce.h"
#include "tests/app/EveryForm.h"
#include "tests/support/ScreenReader.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace {

using everyform::FormCase;

// Counts the keys a control has been handed.
class KeysHanded : public QObject {
public:
    explicit KeysHanded(QWidget* control) { control->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::KeyRelease;
        return false;
    }
};

QPushButton* shownButton(const QWidget& form, const char* objectName)
{
    auto* button = form.findChild<QPushButton*>(QString::fromLatin1(objectName));
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

class AnnouncedChoicesTest : public everyform::EveryFormTest {};

TEST_F(AnnouncedChoicesTest, AChoiceIsAnnouncedOnlyWhenAKeyMadeItAndAsItStands)
{
    testsupport::AccessibleEvents events;
    QStringList keyed;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        form.show();
        ASSERT_TRUE(testsupport::waitUntilActive(&form)) << c.name;
        if (QPushButton* edit = shownButton(form, "cmdEdit"))
            edit->click();
        events.announcements();
        for (QComboBox* combo : form.findChildren<QComboBox*>()) {
            if (!combo->isVisible() || !combo->isEnabled() || !(combo->focusPolicy() & Qt::TabFocus))
                continue;
            const std::string what = std::string(c.name) + ": " + combo->accessibleName().toStdString();
            form.activateWindow();
            ASSERT_TRUE(testsupport::waitUntilActive(&form)) << what;
            // The user enters the choice by Tab; the reader says it as it
            // takes the focus. A choice that sends the focus on to another
            // (a later empty date to the first empty one) tells where.
            combo->setFocus(Qt::TabFocusReason);
            QTest::qWait(20);
            const QWidget* focused = QApplication::focusWidget();
            const QStringList sentOn =
                focused && focused != combo ? QStringList{focused->accessibleName()} : QStringList();
            EXPECT_EQ(events.announcements(), sentOn) << what << ": entering it announced";
            if (!combo->hasFocus() || combo->count() < 2)
                continue;
            const QString before = combo->currentText();
            KeysHanded keys(combo);
            QTest::keyClick(combo, combo->currentIndex() + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
            // With the accessibility bridge on, Qt hands the key on once the
            // bus has said that no screen reader took it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return keys.count > 0; })) << what << ": the key never came";
            QTest::qWait(20);
            const QString after = combo->currentText();
            const bool announced = after != before && !after.isEmpty() && ui::readersLoseOwnChanges();
            EXPECT_EQ(events.announcements(), announced ? QStringList{after} : QStringList())
                << what << ": " << before.toStdString() << " -> " << after.toStdString();
            if (announced)
                keyed << QString::fromUtf8(c.name) + QStringLiteral(": ") + combo->accessibleName();
        }
        if (QPushButton* cancel = shownButton(form, "cmdCancel"))
            cancel->click();
        form.hide();
    });
    // The choices of the transfers, whose entry relists them, among them.
    for (const char* choice : {"frmJinjiIdou2: 所属大", "frmJinjiIdou2: 所属小", "frmRireki: 最終学歴",
                               "frmHKatsuyou02: 表示する基準日 1", "frmJinjiSiborikomi: 社員区分"})
        EXPECT_TRUE(keyed.contains(QString::fromUtf8(choice))) << choice << " announced no keyed choice";
}

// A key that leaves a choice a message then refuses (Enter, which moves on as
// Tab does) announces nothing: the announcement waits for the message to
// close, and the focus coming back to the choice, which keeps the refused
// date, says it.
TEST_F(AnnouncedChoicesTest, AChoiceRefusedBehindAMessageIsNotAnnounced)
{
    testsupport::AccessibleEvents events;
    std::unique_ptr<ui::Form> form = build(everyform::formCase("frmHKatsuyou02"));
    form->show();
    ASSERT_TRUE(testsupport::waitUntilActive(form.get()));
    QList<QComboBox*> dates;
    for (const char* name : {"表示する基準日 1", "表示する基準日 2"}) {
        for (QComboBox* combo : form->findChildren<QComboBox*>()) {
            if (combo->accessibleName() == QString::fromUtf8(name))
                dates << combo;
        }
    }
    ASSERT_EQ(dates.size(), 2);
    for (QComboBox* date : dates) {
        date->setFocus(Qt::TabFocusReason);
        KeysHanded keys(date);
        QTest::keyClick(date, Qt::Key_Down);
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.count > 0; }));
        QTest::qWait(20);
        EXPECT_EQ(events.announcements(), QStringList{date->currentText()});
    }
    // The same date twice: refused as the second is left, and kept.
    messages.showOnScreen();
    QTest::keyClick(dates.back(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return messages.count() == 1; }));
    ASSERT_TRUE(testsupport::waitUntilActive(form.get()));
    QTest::qWait(300);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("基準日が重複しています。")});
    EXPECT_EQ(dates.back()->currentText(), dates.front()->currentText());
    // A window manager handing the form back slowly may take it away once
    // more before it settles; the choice has the focus once it has.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dates.back()->hasFocus(); }, 3000));
    EXPECT_EQ(events.announcements(), QStringList());
}

} // namespace

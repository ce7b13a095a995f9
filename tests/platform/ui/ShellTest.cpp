#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "platform/ui/SingleInstance.h"
#include "tests/support/Application.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <csignal>
#include <sys/resource.h>
#include <utility>

namespace {

class ShellTest : public testsupport::WidgetTest {};

TEST_F(ShellTest, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    const QString key = QStringLiteral("/opt/test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto first = std::make_unique<ui::SingleInstance>(key);
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(QFile::exists(first->lockFilePath()));

    ui::SingleInstance second(key);
    EXPECT_FALSE(second.acquire());
    ui::SingleInstance otherFolder(key + QStringLiteral("-other"));
    EXPECT_TRUE(otherFolder.acquire());

    first.reset();
    EXPECT_TRUE(second.acquire());
}

// A lock file that cannot be written (the disk of the temporary folder is
// full: here no file may grow) is no other instance: the start goes on
// rather than being refused as a second one.
TEST_F(ShellTest, ALockFileThatCannotBeWrittenDoesNotPassForASecondInstance)
{
    ui::SingleInstance instance(QStringLiteral("/opt/test-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit full{0, limit.rlim_max};
    const sighandler_t previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const bool started = instance.acquire();
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, previous);
    EXPECT_TRUE(started);
    EXPECT_FALSE(QFile::exists(instance.lockFilePath()));
}

TEST(AccessibleCaption, DropsTheAccessKeyMarker)
{
    EXPECT_EQ(ui::accessibleCaption(QStringLiteral("人事情報(&J)")), QStringLiteral("人事情報(J)"));
    EXPECT_EQ(ui::accessibleCaption(QStringLiteral("&OK")), QStringLiteral("OK"));
    EXPECT_EQ(ui::accessibleCaption(QStringLiteral("資格&&免許(&Q)")), QStringLiteral("資格&免許(Q)"));
    EXPECT_EQ(ui::accessibleCaption(QStringLiteral("基準日")), QStringLiteral("基準日"));
    EXPECT_EQ(ui::accessibleCaption(QStringLiteral("末尾&")), QStringLiteral("末尾"));
}

TEST_F(ShellTest, ControlsAreNamedByCaptionOrLabel)
{
    QWidget form;
    EXPECT_EQ(ui::button(&form, QStringLiteral("終了(&E)"))->accessibleName(), QStringLiteral("終了(E)"));
    EXPECT_EQ(ui::captioned<QCheckBox>(&form, QStringLiteral("退職者(&R)"))->accessibleName(),
              QStringLiteral("退職者(R)"));
    EXPECT_EQ(ui::pictureButton(&form, QIcon(), QStringLiteral("ヘルプ"))->accessibleName(), QStringLiteral("ヘルプ"));
    auto* label = new QLabel(QStringLiteral("基準日(&D)"), &form);
    auto* field = new QLineEdit(&form);
    ui::labelFor(label, field);
    EXPECT_EQ(field->accessibleName(), QStringLiteral("基準日(D)"));
    EXPECT_EQ(label->buddy(), field);
    EXPECT_EQ(ui::fieldName(QStringLiteral("会社名:")), QStringLiteral("会社名"));
    EXPECT_EQ(ui::fieldName(QStringLiteral("自由ﾏｽﾀ1：")), QStringLiteral("自由ﾏｽﾀ1"));
    EXPECT_EQ(ui::fieldName(QStringLiteral("対象者\n数")), QStringLiteral("対象者数"));
}

TEST(DigitsValidator, TakesDigitsOnly)
{
    ui::DigitsValidator validator;
    int pos = 0;
    QString typed = QStringLiteral("０１2３");
    EXPECT_EQ(validator.validate(typed, pos), QValidator::Acceptable);
    EXPECT_EQ(typed, QStringLiteral("0123"));
    QString copied = QStringLiteral(" 000123\r\n");
    EXPECT_EQ(validator.validate(copied, pos), QValidator::Acceptable);
    EXPECT_EQ(copied, QStringLiteral("000123"));
    for (QString refused : {QStringLiteral("12a"), QStringLiteral("-1"), QStringLiteral("1 2"), QStringLiteral("一")})
        EXPECT_EQ(validator.validate(refused, pos), QValidator::Invalid) << refused.toStdString();
    QString empty;
    EXPECT_EQ(validator.validate(empty, pos), QValidator::Acceptable);
}

TEST_F(ShellTest, DigitsFieldRefusesOtherCharactersTypedOrPasted)
{
    QLineEdit field;
    ui::acceptDigitsOnly(&field);
    field.insert(QStringLiteral("12"));
    field.insert(QStringLiteral("x"));
    field.insert(QStringLiteral("３"));
    EXPECT_EQ(field.text(), QStringLiteral("123"));
}

// Whether the box takes text from an input method: what the input method asks
// the box as it gets the focus.
bool takesInputMethod(QLineEdit& box)
{
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(&box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// With the input method on, a code or date typed into these boxes would become
// a pre-edit to convert (2026・12・1) instead of the digits typed.
TEST_F(ShellTest, DigitNumberAndDateFieldsTakeNoInputMethod)
{
    QLineEdit text;
    EXPECT_TRUE(takesInputMethod(text));
    const std::pair<const char*, void (*)(QLineEdit*)> setups[] = {
        {"digits", ui::acceptDigitsOnly}, {"decimal", ui::acceptDecimalOnly}, {"date", ui::dateBox}};
    for (const auto& [what, setup] : setups) {
        QLineEdit field;
        setup(&field);
        EXPECT_FALSE(takesInputMethod(field)) << what;
        field.setReadOnly(true);
        field.setReadOnly(false);
        EXPECT_FALSE(takesInputMethod(field)) << what << ", read-only and editable again";
    }
}

// A number pasted from a spreadsheet's cell, with blanks around it or in
// full-width characters, reads as the number; other characters are refused,
// typed or pasted, and leave the field as it was.
TEST_F(ShellTest, DecimalFieldTakesAPastedNumberAndRefusesOtherText)
{
    const struct {
        const char16_t* pasted;
        const char16_t* shown;
    } cases[] = {
        {u"0.5 ", u"0.5"}, {u" \t1.25\n", u"1.25"}, {u"０．５", u"0.5"}, {u"1,000", u"1,000"},
        {u"abc", u"9"},    {u"0.5x", u"9"},         {u"-1", u"9"},       {u"1 2", u"9"},
    };
    for (const auto& c : cases) {
        QLineEdit field;
        ui::acceptDecimalOnly(&field);
        field.setText(QStringLiteral("9"));
        field.selectAll();
        field.insert(QString::fromUtf16(c.pasted));
        EXPECT_EQ(field.text(), QString::fromUtf16(c.shown)) << QString::fromUtf16(c.pasted).toStdString();
    }
}

TEST_F(ShellTest, EnterMovesToTheNextFieldNotTheDefaultButton)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* code = new QLineEdit(&dialog);
    auto* name = new QLineEdit(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    layout->addWidget(code);
    layout->addWidget(name);
    layout->addWidget(ok);
    bool pressed = false;
    QObject::connect(ok, &QPushButton::clicked, [&] { pressed = true; });
    ui::enterMovesToNext(code);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    code->setFocus();
    ASSERT_TRUE(code->hasFocus());
    // Enter presses a button: the program's keyboard rules drop it in a
    // window just opened, before the user could see it.
    QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(code, &enter);
    EXPECT_TRUE(name->hasFocus());
    EXPECT_FALSE(pressed);
}

} // namespace

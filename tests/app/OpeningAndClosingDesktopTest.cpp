// What a screen reader says as each window opens and as it closes, read over
// AT-SPI as the reader reads it. Opening, the reader says the window's name
// and then its loose lines of text, or, where it finds none, the window's
// description: every line the window shows of its own (an instruction, a
// note) is said there, or with the control it concerns (its description).
// Closing by its button's access key, no control is said that is gone by the
// time the reader asks for its name.
#include <atspi/atspi.h>

#include "platform/ui/Form.h"
#include "platform/ui/Input.h"
#include "tests/app/AtspiReading.h"
#include "tests/support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTimer>

#include <memory>

namespace {

using atspireading::Atspi;
using atspireading::fromUtf8;
using atspireading::offTheGuiThread;
using atspireading::ScreenReaderTest;
using atspireading::shownText;
using atspireading::treePath;
using everyform::FormCase;

QStringList words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The loose lines of text a reader says after a window's name as it opens:
// the labels shown without any relation to another object, outside the lists,
// tables and combo boxes, of three words or more, unless the window's name
// says them.
void looseLines(AtspiAccessible* object, const QString& windowName, QStringList& lines)
{
    static const AtspiRole kSkipped[] = {ATSPI_ROLE_COMBO_BOX, ATSPI_ROLE_LIST_BOX,    ATSPI_ROLE_MENU,
                                         ATSPI_ROLE_MENU_BAR,  ATSPI_ROLE_SCROLL_PANE, ATSPI_ROLE_SPLIT_PANE,
                                         ATSPI_ROLE_TABLE,     ATSPI_ROLE_TREE,        ATSPI_ROLE_TREE_TABLE};
    const int count = atspi_accessible_get_child_count(object, nullptr);
    for (int i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(object, i, nullptr);
        if (!child)
            continue;
        const atspireading::Heard heard = Atspi::hear(child);
        const bool skipped = std::find(std::begin(kSkipped), std::end(kSkipped), heard.role) != std::end(kSkipped);
        if (Atspi::showing(child) && !skipped) {
            const bool label = heard.role == ATSPI_ROLE_LABEL || heard.role == ATSPI_ROLE_STATIC;
            if (label && !heard.hasRelations && words(heard.name).size() >= 3 && !windowName.contains(heard.name))
                lines << heard.name;
            looseLines(child, windowName, lines);
        }
        g_object_unref(child);
    }
}

// What the reader says as the window opens, after its name and role.
QString heardOnOpening(AtspiAccessible* window)
{
    const atspireading::Heard heard = Atspi::hear(window);
    QStringList lines;
    looseLines(window, heard.name, lines);
    return lines.isEmpty() ? heard.description : lines.join(u' ');
}

// What the reader says as the shown window opens, read over AT-SPI.
QString saidOnOpening(QWidget& window)
{
    const std::vector<int> path = treePath(&window);
    return offTheGuiThread([&path] {
        Atspi atspi;
        AtspiAccessible* object = atspi.at(path);
        const QString heard = heardOnOpening(object);
        if (object)
            g_object_unref(object);
        return atspireading::unbroken(heard);
    });
}

QString plainText(const QLabel* label)
{
    QTextDocument document;
    document.setHtml(label->text());
    return label->textFormat() == Qt::PlainText ? label->text() : document.toPlainText();
}

// A label that is a line of the window's own text: shown, no caption of a
// control nor data under a caption or a role, and a sentence or three words
// or more.
bool isLineOfText(const QLabel* label, const QWidget& window)
{
    if (!label->isVisibleTo(&window) || (label->buddy() && label->buddy() != &window) ||
        !label->accessibleDescription().isEmpty())
        return false;
    for (const QLabel* other : window.findChildren<QLabel*>()) {
        if (other->buddy() == label)
            return false;
    }
    static const QRegularExpression sentence(QStringLiteral("(。|ます|ください|です)$"));
    const QString text = label->accessibleName().isEmpty() ? plainText(label).trimmed() : label->accessibleName();
    return sentence.match(text).hasMatch() || words(text).size() >= 3;
}

// The descriptions of the window's shown controls, said with each.
QString controlDescriptions(const QWidget& window)
{
    QStringList descriptions;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (control->isVisibleTo(&window) && !qobject_cast<const QLabel*>(control))
            descriptions << control->accessibleDescription();
    }
    return descriptions.join(u'\n');
}

// The letter after the '&' of the caption, or 0.
char accessKeyOf(const QAbstractButton* button)
{
    const QString caption = button->text();
    const qsizetype mark = caption.indexOf(u'&');
    const QChar key = mark >= 0 && mark + 1 < caption.size() ? caption.at(mark + 1) : QChar();
    return key.isLetterOrNumber() && key.unicode() < 128 ? char(key.toLower().unicode()) : 0;
}

// The button that closes the window, by its access key: its back or close
// button, else its cancel button (which in a search form only clears the
// conditions), else OK.
QAbstractButton* closingButton(const QWidget& window)
{
    const QList<QAbstractButton*> buttons = window.findChildren<QAbstractButton*>();
    for (const char* word : {"戻る", "閉じる", "終了", "キャンセル", "ｷｬﾝｾﾙ", "OK"}) {
        for (QAbstractButton* button : buttons) {
            if (button->accessibleName().contains(QString::fromUtf8(word)) && button->isVisible() &&
                button->isEnabled() && accessKeyOf(button))
                return button;
        }
    }
    return nullptr;
}

// Runs `act` once `window` has the keyboard; after ten seconds closes it.
void whenActive(QDialog* window, std::function<void()> act)
{
    auto* poll = new QTimer(window);
    auto* since = new QElapsedTimer;
    since->start();
    QObject::connect(poll, &QTimer::timeout, window, [=] {
        const bool active = QApplication::activeWindow() == window;
        if (active || since->hasExpired(10000)) {
            poll->stop();
            delete since;
            if (active)
                act();
            else
                window->reject();
        }
    });
    poll->start(20);
}

class OpeningAndClosingTest : public ScreenReaderTest {};

TEST_F(OpeningAndClosingTest, EveryLineAWindowShowsOfItsOwnIsSaidAsItOpensOrWithItsControl)
{
    QStringList said;
    forEachShownForm([&](const FormCase& c, ui::Form& form) {
        const QString opening = saidOnOpening(form);
        const QString withControls = atspireading::unbroken(controlDescriptions(form));
        for (const QLabel* label : form.findChildren<QLabel*>()) {
            if (!isLineOfText(label, form))
                continue;
            const QString line = atspireading::unbroken(plainText(label));
            EXPECT_TRUE(opening.contains(line) || withControls.contains(line))
                << c.name << ": \"" << line.toStdString() << "\" is not said; opening says \"" << opening.toStdString()
                << "\"";
            said << QString::fromUtf8(c.name) + QStringLiteral(": ") + line;
        }
        // The employee whose records the window holds, shown at its top.
        for (const auto& [caption, data] : everyform::employeeShown(form)) {
            const QString subject = atspireading::unbroken(caption->text() + u' ' + data->text());
            EXPECT_TRUE(opening.contains(subject))
                << c.name << ": \"" << subject.toStdString() << "\" is not said; opening says \""
                << opening.toStdString() << "\"";
            said << QString::fromUtf8(c.name) + QStringLiteral(": ") + caption->text();
        }
    });
    for (const char* line :
         {"frmJinjiTaisyokusyori: 退職日を入力して「退職処理」ボタンを押してください。", "frmJinjiKazoku: 社員Code:",
          "frmJinjiTaisyokusyori: 氏名:", "frmAbout: 本製品の全部または一部を、許可なく複製・頒布することを禁じます。",
          "frmAbout: ふくろう帳考課アトリエのVersion2.5.2に基づいています"})
        EXPECT_TRUE(said.contains(QString::fromUtf8(line))) << line << " was not met";
}

// A window whose instruction stands over its list says it as it opens: the
// list's own description is not said when the focus lands on a row of it.
TEST_F(OpeningAndClosingTest, AChoiceWindowSaysItsInstructionAsItOpens)
{
    const struct {
        const char* form;
        const char* line;
    } cases[] = {
        {"frmHSyubetsusentaku", "処理する評価種別を指定してください。"},
        {"frmDBSentaku", "会社名を選択し、［指定］を押してください。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<ui::Form> form = build(everyform::formCase(c.form));
        ASSERT_TRUE(form);
        QString opening;
        QTimer::singleShot(0, form.get(), [&] {
            if (QTest::qWaitForWindowExposed(form.get()))
                opening = saidOnOpening(*form);
            form->reject();
        });
        form->exec();
        EXPECT_TRUE(opening.contains(QString::fromUtf8(c.line))) << "opening says \"" << opening.toStdString() << "\"";
    }
}

// A window closed by its button's access key: the button is not said as it
// goes. A screen reader asks for the name of what took the focus only after
// the window is gone, and would say a button without a name.
TEST_F(OpeningAndClosingTest, NoControlIsSaidThatIsGoneByTheTimeTheReaderAsks)
{
    ui::installKeyboardRules(*qApp);
    QDialog opener;
    auto* openButton = new QPushButton(QStringLiteral("開く"), &opener);
    opener.show();
    ASSERT_TRUE(testsupport::waitUntilActive(&opener));
    listen({});
    QStringList closed;
    for (const FormCase& c : everyform::formCases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ui::Form> form = build(c);
        ASSERT_TRUE(form);
        if (c.fillLists)
            c.fillLists(*form);
        openButton->setFocus();
        bool pressed = false;
        whenActive(form.get(), [&] {
            QAbstractButton* button = closingButton(*form);
            if (!button) {
                form->reject();
                return;
            }
            // The focus the window opened with is heard before the key.
            const std::vector<int> openedOn = treePath(QApplication::focusWidget());
            offTheGuiThread([this, &openedOn] {
                Atspi atspi;
                AtspiAccessible* focus = atspi.at(openedOn);
                m_events->await([&] { return m_events->tookFocus(focus); }, std::chrono::seconds(5));
                if (focus)
                    g_object_unref(focus);
                m_events->forget();
                return true;
            });
            // A key before the window settled would be taken for one pressed
            // before it showed.
            QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 100);
            QTest::keyClick(QApplication::focusWidget(), accessKeyOf(button), Qt::AltModifier);
            pressed = true;
            // A button that only ends a mode (a search's cancel) leaves the
            // window open: it is no closing button.
            QTimer::singleShot(5000, form.get(), [&] {
                pressed = false;
                form->reject();
            });
        });
        ui::showModal(*form, &opener);
        form.reset(); // as forms::open leaves it
        clearModes();
        everyform::setEmployeeAndEvaluation();
        if (!pressed)
            continue;
        ASSERT_TRUE(testsupport::waitUntilActive(&opener));
        ASSERT_TRUE(QTest::qWaitFor([&] { return openButton->hasFocus(); }));
        const std::vector<atspireading::Heard> focused = offTheGuiThread([this] {
            m_events->await([this] { return !m_events->focused().empty(); }, std::chrono::seconds(5));
            return m_events->focused();
        });
        for (const atspireading::Heard& heard : focused) {
            gchar* role = atspi_role_get_name(heard.role);
            EXPECT_FALSE(heard.name.isEmpty())
                << "a control without a name (" << role << ") took the focus as the window closed";
            g_free(role);
        }
        closed << QString::fromUtf8(c.name);
    }
    for (const char* name : {"frmHCheckhyouSub", "frmMenuHCyousei", "frmJinjiSiborikomi", "frmRireki"})
        EXPECT_TRUE(closed.contains(QString::fromUtf8(name))) << name << " was not closed by its access key";
}

} // namespace

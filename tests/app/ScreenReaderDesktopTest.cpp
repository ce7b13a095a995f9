// What a screen reader reads of the forms, read as it reads them: through
// AT-SPI (libatspi), from outside Qt, on the accessibility bus of a desktop.
// Every combo box is named by its choice and every label by what it shows,
// captions reach the reader as "labelled by", and a change is announced.
//
// GLib's headers use names that Qt defines as macros: libatspi comes first.
#include <atspi/atspi.h>

#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "formkit/FieldControls.h"
#include "personnel/record/frmRireki.h"
#include "platform/chart/Radar.h"
#include "platform/report/PageView.h"
#include "platform/report/Preview.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Input.h"
#include "reports/MasterListReports.h"
#include "tests/app/AtspiReading.h"
#include "tests/support/UserInput.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace {

using atspireading::Atspi;
using atspireading::Heard;
using atspireading::offTheGuiThread;
using atspireading::readEach;
using atspireading::ScreenReaderTest;
using atspireading::shownText;
using atspireading::treePath;
using atspireading::unbroken;
using everyform::FormCase;

// The names of the labels (and titled group boxes) that caption the object in
// Qt's accessible tree.
QStringList captionsInQt(QObject* object)
{
    QStringList captions;
    for (const auto& relation : QAccessible::queryAccessibleInterface(object)->relations(QAccessible::Label))
        captions << unbroken(relation.first->text(QAccessible::Name));
    captions.sort();
    return captions;
}

// The form's labels whose buddy is `widget`: the captions set beside it.
QStringList buddyCaptions(const QWidget* form, const QWidget* widget)
{
    QStringList captions;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        if (label->buddy() == widget)
            captions << shownText(label);
    }
    return captions;
}

// One combo box or label as a screen reader should meet it.
struct Expected {
    QString what; // for the messages: form, kind and what it shows
    std::vector<int> path;
    AtspiRole role;
    QString name;
    QStringList labelledBy;
    QStringList buddies; // the captions beside it, among labelledBy
    bool combo;
};

std::vector<Expected> expectedOf(QWidget& form)
{
    std::vector<Expected> expected;
    const QString formName = form.objectName() + QStringLiteral(": ");
    for (QComboBox* combo : form.findChildren<QComboBox*>()) {
        if (combo->isVisibleTo(&form))
            expected.push_back({formName + QStringLiteral("combo ") + combo->accessibleName(), treePath(combo),
                                ATSPI_ROLE_COMBO_BOX, combo->currentText(), captionsInQt(combo),
                                buddyCaptions(&form, combo), true});
    }
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&form) && !label->text().isEmpty())
            expected.push_back({formName + QStringLiteral("label ") + label->text(), treePath(label), ATSPI_ROLE_LABEL,
                                shownText(label), captionsInQt(label), buddyCaptions(&form, label), false});
    }
    return expected;
}

TEST_F(ScreenReaderTest, EveryComboAndLabelOfEveryFormReadsWhatItShowsAndItsCaption)
{
    QStringList captionedData;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        showAndWait(form);
        const std::vector<Expected> expected = expectedOf(form);
        std::vector<std::vector<int>> paths;
        for (const Expected& e : expected)
            paths.push_back(e.path);
        const std::vector<Heard> heard = readEach(paths, Atspi::hear);
        for (size_t i = 0; i < expected.size(); ++i) {
            const Expected& e = expected[i];
            const Heard& h = heard[i];
            SCOPED_TRACE(e.what.toStdString());
            ASSERT_TRUE(h.found);
            EXPECT_EQ(h.role, e.role);
            EXPECT_EQ(h.name, e.name);
            EXPECT_EQ(h.labelledBy, e.labelledBy);
            for (const QString& caption : e.buddies)
                EXPECT_TRUE(h.labelledBy.contains(caption)) << caption.toStdString();
            if (e.combo)
                EXPECT_FALSE(h.labelledBy.isEmpty()) << "a combo box without a caption";
            else if (!e.buddies.isEmpty())
                captionedData << QString::fromUtf8(c.name) + QStringLiteral(": ") + e.buddies.join(u',');
        }
        form.hide();
    });
    // The data labels that stand beside a caption, among them.
    for (const char* label : {"frmRireki: 年齢：", "frmRireki: 勤続年数：", "frmJinjiIdou2: 号俸:",
                              "frmJinjiIdou2: 社員Code:", "frmHRankwariai: 計", "frmHSiborikomi1: 対象者数：",
                              "frmHHyoukagraph1: 最終学歴", "frmJinjiTaisyokusyori: 氏名:"})
        EXPECT_TRUE(captionedData.contains(QString::fromUtf8(label))) << label << " was not met";
}

// What a screen reader reads of a text box: its text, and the run of text
// attributes at its last character, from which a reader builds the line it
// speaks.
struct TextRead {
    bool found = false;
    QString text;
    int runStart = -1;
    int runEnd = -1;
};

TextRead readText(AtspiAccessible* object)
{
    TextRead read;
    AtspiText* text = object ? atspi_accessible_get_text_iface(object) : nullptr;
    if (!text)
        return read;
    read.found = true;
    const int count = atspi_text_get_character_count(text, nullptr);
    read.text = atspireading::fromUtf8(atspi_text_get_text(text, 0, count, nullptr));
    GHashTable* attributes =
        atspi_text_get_attribute_run(text, std::max(0, count - 1), FALSE, &read.runStart, &read.runEnd, nullptr);
    if (attributes)
        g_hash_table_unref(attributes);
    g_object_unref(text);
    return read;
}

// Every text box of every form is read whole: its text is one run that ends
// after its last character (a run that ends before it has Orca speak the box
// without its last character).
TEST_F(ScreenReaderTest, EveryTextBoxOfEveryFormIsReadToItsLastCharacter)
{
    int filled = 0;
    forEachShownForm([&](const FormCase& c, ui::Form& form) {
        std::vector<QLineEdit*> boxes;
        std::vector<std::vector<int>> paths;
        for (QLineEdit* box : form.findChildren<QLineEdit*>()) {
            if (box->isVisibleTo(&form) && box->echoMode() == QLineEdit::Normal) {
                boxes.push_back(box);
                paths.push_back(treePath(box));
            }
        }
        const std::vector<TextRead> reads = readEach(paths, readText);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QString text = boxes[i]->text();
            SCOPED_TRACE(std::string(c.name) + ' ' + boxes[i]->objectName().toStdString() + ' ' + text.toStdString());
            ASSERT_TRUE(reads[i].found);
            EXPECT_EQ(reads[i].text, atspireading::unbroken(text));
            EXPECT_EQ(std::pair(reads[i].runStart, reads[i].runEnd), std::pair(0, int(text.size())));
            filled += text.isEmpty() ? 0 : 1;
        }
    });
    EXPECT_GE(filled, 10);
}

// 履歴書: moving to the next record and choosing another entry with the Down
// key are announced, and the new name is the new text; the new choice also
// appears as a notification, which the reader speaks where it drops the name
// change of a closed combo box.
TEST_F(ScreenReaderTest, AChangedChoiceOrRecordIsAnnouncedWithItsNewName)
{
    context::current().personnel.recordOpening = context::RecordOpening::AllEmployees;
    frmRireki form;
    showAndWait(form);
    QComboBox* education = form.choiceField(0);
    QLabel* age = form.ageLabel();
    listen({education, form.statusLabel(), age});
    EXPECT_EQ(hear(0).role, ATSPI_ROLE_COMBO_BOX);
    EXPECT_EQ(hear(0).name, education->currentText());
    EXPECT_EQ(hear(1).name, QStringLiteral("Record: 1"));
    EXPECT_EQ(hear(2).name, age->text());

    const QString ageBefore = age->text();
    form.moveNext();
    EXPECT_EQ(announced(1), QStringLiteral("Record: 2"));
    if (age->text() != ageBefore) {
        EXPECT_EQ(announced(2), age->text());
    }

    form.editButton()->click();
    chooseAnother(education);
    EXPECT_EQ(announced(0), education->currentText());
    EXPECT_TRUE(notified(education->currentText()));
    form.cancelButton()->click();
}

// 確定処理: the final rating is chosen in a combo box that opens in the
// list's cell, outside the accessible tree; a screen reader meets it by its
// focus, named by the rating and labelled by the column's heading.
TEST_F(ScreenReaderTest, TheFinalRatingReadsItsRatingAndColumnWhereItOpens)
{
    std::unique_ptr<ui::Form> form = build(everyform::formCase("frmHKettei02"));
    showAndWait(*form);
    listen({});
    auto* list = form->findChild<QTableView*>();
    ASSERT_TRUE(list && list->model()->rowCount() > 0);
    ASSERT_TRUE(testsupport::waitUntilActive(form.get()));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(0, list->model()->columnCount() - 1));
    QPointer<QComboBox> editor;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (editor = qobject_cast<QComboBox*>(QApplication::focusWidget())); }));

    const Heard heard = offTheGuiThread([this] {
        m_objects.push_back(m_events->awaitFocus(ATSPI_ROLE_COMBO_BOX));
        return Atspi::hear(m_objects.back());
    });
    ASSERT_TRUE(heard.found) << "no combo box took the focus";
    EXPECT_EQ(heard.name, editor->currentText());
    EXPECT_EQ(heard.labelledBy, QStringList{QStringLiteral("最終評価")});

    chooseAnother(editor, true);
    ASSERT_TRUE(editor);
    EXPECT_EQ(announced(0), editor->currentText());
    EXPECT_EQ(heard.description, editor->accessibleDescription());
}

// Input begun in a record or master form by the access key of 追加 or 編集,
// as a keyboard user begins it, puts the focus on the first field, and the
// field is what a screen reader speaks: it takes the focus before its text
// or caret change (a reader takes a field whose caret moved first for the
// focus already and says nothing when the focus comes), and nothing takes
// the focus after it (the pressed button hides once the field has it, and
// the button in its place does not take the focus from the field); ｷｬﾝｾﾙ
// leaves it on 編集, which takes its place.
TEST_F(ScreenReaderTest, BeginningInputSpeaksTheFieldThatGetsTheFocus)
{
    ui::installKeyboardRules(*qApp);
    listen({});
    const char* const names[] = {"frmRireki",      "frmJinjiIdou2",  "frmJinjiKazoku", "frmJinjiSikaku",
                                 "frmMastaSyain",  "frmMastaGiyuu1", "frmMastaGiyuu2", "frmMastaGiyuu3",
                                 "frmMastaGiyuu4", "frmMastaGiyuu5"};
    int begun = 0;
    for (const char* name : names) {
        for (const char key : {'a', 'e'}) {
            SCOPED_TRACE(std::string(name) + (key == 'a' ? " 追加" : " 編集"));
            std::unique_ptr<ui::Form> form = build(everyform::formCase(name));
            showAndWait(*form);
            ASSERT_TRUE(testsupport::waitUntilActive(form.get()));
            auto* button = form->findChild<QPushButton*>(QString::fromLatin1(key == 'a' ? "cmdAdd" : "cmdEdit"));
            auto* update = form->findChild<QPushButton*>(QStringLiteral("cmdUpdate"));
            ASSERT_TRUE(button && update);
            if (!button->isEnabled())
                continue; // a master without entries has none to edit
            // What the form sent as it filled its fields has come in first.
            offTheGuiThread([this] {
                m_events->settle();
                m_events->forget();
                return true;
            });
            QTest::keyClick(form.get(), key, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([update] { return update->isVisible(); }));
            QWidget* field = QApplication::focusWidget();
            ASSERT_TRUE(field && field->window() == form.get());
            // Not ｷｬﾝｾﾙ, which stands where the pressed button stood.
            ASSERT_FALSE(qobject_cast<QAbstractButton*>(field)) << field->objectName().toStdString();
            const std::vector<int> path = treePath(field);
            const auto [meeting, heard] = offTheGuiThread([&] {
                Atspi atspi;
                m_objects.push_back(atspi.at(path));
                return std::make_pair(m_events->awaitFocusOf(m_objects.back()), Atspi::hear(m_objects.back()));
            });
            EXPECT_TRUE(meeting.focused) << field->objectName().toStdString();
            EXPECT_FALSE(meeting.textEventsBefore) << field->objectName().toStdString();
            // 編集 fills the field with the text it showed already: a reader
            // that read the field as it took the focus hears of no text of it
            // deleted and typed again.
            EXPECT_FALSE(key == 'e' && meeting.textChangedAfter) << field->objectName().toStdString();
            EXPECT_EQ(meeting.focusedAfter, QStringList());
            // Read by its name or, a combo box without a choice, by its caption.
            EXPECT_EQ(heard.name, unbroken(QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name)));
            EXPECT_FALSE(heard.name.isEmpty() && heard.labelledBy.isEmpty());
            // ｷｬﾝｾﾙ by its access key leaves the focus at its place, on 編集.
            QTest::keyClick(form.get(), 'c', Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([button] { return button->isVisible(); }));
            auto* edit = form->findChild<QPushButton*>(QStringLiteral("cmdEdit"));
            if (edit->isEnabled()) {
                EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }))
                    << "the focus is on "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                    : "nothing");
            }
            ++begun;
        }
    }
    EXPECT_GE(begun, 18);
}

// A text box of every form, entered for the first time as Tab enters it,
// tells of the focus before it tells of its caret: a screen reader that hears
// of the caret first takes the box for focused already and says nothing
// when the focus comes.
TEST_F(ScreenReaderTest, ATextBoxEnteredTheFirstTimeTellsOfTheFocusFirst)
{
    ui::installKeyboardRules(*qApp);
    listen({});
    int entered = 0;
    forEachForm([&](const FormCase& c, ui::Form& form) {
        if (c.fillLists)
            c.fillLists(form);
        showAndWait(form);
        ASSERT_TRUE(testsupport::waitUntilActive(&form));
        QLineEdit* box = nullptr;
        for (QLineEdit* candidate : form.findChildren<QLineEdit*>()) {
            if (!box && candidate->isVisible() && candidate->isEnabled() && !candidate->hasFocus())
                box = candidate;
        }
        if (box) {
            offTheGuiThread([this] {
                m_events->settle();
                m_events->forget();
                return true;
            });
            box->setFocus(Qt::TabFocusReason);
            const std::vector<int> path = treePath(box);
            const auto meeting = offTheGuiThread([&] {
                Atspi atspi;
                m_objects.push_back(atspi.at(path));
                return m_events->awaitFocusOf(m_objects.back());
            });
            EXPECT_TRUE(meeting.focused) << c.name << ' ' << box->objectName().toStdString();
            EXPECT_FALSE(meeting.textEventsBefore) << c.name << ' ' << box->objectName().toStdString();
            ++entered;
        }
        form.hide();
    });
    EXPECT_GE(entered, 5);
}

// A text refused as its field is left stays there, selected, so that what
// the user types replaces it. The message box hands the form back through the
// window manager, and the field is selected once it has the focus back: a
// reader speaks the field with its selected text once, where a selection made
// before was spoken away from the focus and then again with the field.
TEST_F(ScreenReaderTest, ARefusedTextIsSelectedOnceItsFieldHasTheFocusBack)
{
    ui::installKeyboardRules(*qApp);
    listen({});
    const struct Case {
        const char* form;
        const char* beginButton; // none where the form opens for input
        const char* field;
        const char* typed;
    } cases[] = {
        {"frmMastaSyain", "cmdAdd", "txtFields(0)", "1"}, // a code taken
        {"frmKaisha", "", "txtFields(0)", "a'b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<ui::Form> form = buildActive(c.form);
        ASSERT_TRUE(form);
        QTest::qWait(int(ui::kNewWindowSettleTime.count()) + 50);
        if (*c.beginButton)
            form->findChild<QPushButton*>(QString::fromLatin1(c.beginButton))->click();
        auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(c.field));
        ASSERT_TRUE(box && box->isEnabled());
        box->setFocus(Qt::TabFocusReason);
        // Keys reach the control once the bus has said no reader took them.
        QTest::keyClicks(box, QString::fromUtf8(c.typed));
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->text() == QString::fromUtf8(c.typed); }));
        offTheGuiThread([this] {
            m_events->settle();
            m_events->forget();
            return true;
        });
        messages.clear();
        messages.showOnScreen(1);
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return messages.count() == 1; }));
        const std::vector<int> path = treePath(box);
        const auto meeting = offTheGuiThread([&] {
            Atspi atspi;
            m_objects.push_back(atspi.at(path));
            return m_events->awaitFocusOf(m_objects.back());
        });
        EXPECT_TRUE(meeting.focused);
        EXPECT_FALSE(meeting.selectedBefore);
        EXPECT_TRUE(meeting.selectedAfter);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
    }
}

// A graph window reads, over AT-SPI, by what it compares, and its drawn chart
// as a chart described by its series and their values.
TEST_F(ScreenReaderTest, ADrawnGraphReadsAsAChartDescribedByItsSeriesAndValues)
{
    const std::unique_ptr<ui::Form> form = buildActive("frmHHyoukagraph1");
    ASSERT_TRUE(form);
    auto& window = static_cast<frmHHyoukagraph1&>(*form);
    window.seriesBox(0)->setChecked(true);
    window.displayButton()->click();
    ASSERT_TRUE(window.isDrawn());
    auto* view = const_cast<chart::RadarView*>(&window.chartView());
    const chart::RadarSpec& radar = view->radar();
    ASSERT_FALSE(radar.spokes.isEmpty());
    ASSERT_TRUE(radar.series.value(0).values.value(0));
    const std::vector<Heard> heard = readEach({treePath(&window), treePath(view)}, Atspi::hear);
    EXPECT_EQ(heard[0].name, QStringLiteral("評価結果グラフ 評価した者のデータ"));
    EXPECT_EQ(heard[1].role, ATSPI_ROLE_CHART);
    EXPECT_EQ(heard[1].name, QStringLiteral("評価結果グラフ"));
    EXPECT_TRUE(heard[1].description.startsWith(radar.header.text + radar.footer.text))
        << heard[1].description.toStdString();
    EXPECT_TRUE(heard[1].description.contains(QStringLiteral("平均：") + radar.spokes[0] + u' ' +
                                              QString::number(*radar.series[0].values[0], 'f', 2)))
        << heard[1].description.toStdString();
}

// The first master's list in its preview.
struct MasterListPreview {
    report::Document document = reports::masterListDocument(
        shell::companyConnection(), reports::fixedMasterLists().first(), QStringLiteral("株式会社サンプル商事"));
    report::PreviewDialog dialog{document};

    // Shows the preview; its page view once the preview is active.
    report::PageView* shownPages()
    {
        dialog.show();
        return testsupport::waitUntilActive(&dialog) ? dialog.findChild<report::PageView*>() : nullptr;
    }
};

// A report's preview reads, over AT-SPI, as the text of the page shown: a
// document whose text is the page's lines.
TEST_F(ScreenReaderTest, ThePreviewReadsAsTheTextOfThePageShown)
{
    MasterListPreview preview;
    report::PageView* pages = preview.shownPages();
    ASSERT_NE(pages, nullptr);
    const QString shown = pages->pageText();
    EXPECT_TRUE(shown.contains(QStringLiteral("株式会社サンプル商事")));
    const auto [heard, read] = readEach({treePath(pages)}, [](AtspiAccessible* object) {
                                   return std::pair<Heard, TextRead>{Atspi::hear(object), readText(object)};
                               }).front();
    EXPECT_EQ(heard.role, ATSPI_ROLE_DOCUMENT_FRAME);
    EXPECT_EQ(heard.name, unbroken(pages->accessibleName()));
    ASSERT_TRUE(read.found);
    EXPECT_EQ(read.text, unbroken(shown));
}

// Down on a report's page moves its caret to the next line: a screen reader
// hears of the move over AT-SPI and reads the line at the caret.
TEST_F(ScreenReaderTest, DownOnThePreviewMovesTheCaretToTheNextLineThatIsRead)
{
    MasterListPreview preview;
    report::PageView* pages = preview.shownPages();
    ASSERT_NE(pages, nullptr);
    const QStringList lines = pages->pageText().split(u'\n');
    ASSERT_GT(lines.size(), 1);
    listen({pages});
    QTest::keyClick(pages, Qt::Key_Down);
    const auto [moved, caret, line] = offTheGuiThread([this] {
        AtspiAccessible* object = m_objects[1];
        const bool moved = m_events->awaitCaretMove(object);
        AtspiText* text = atspi_accessible_get_text_iface(object);
        const int caret = text ? atspi_text_get_caret_offset(text, nullptr) : -1;
        AtspiTextRange* range =
            text ? atspi_text_get_text_at_offset(text, caret, ATSPI_TEXT_BOUNDARY_LINE_START, nullptr) : nullptr;
        const QString line = range ? QString::fromUtf8(range->content) : QString();
        if (range)
            g_boxed_free(ATSPI_TYPE_TEXT_RANGE, range);
        if (text)
            g_object_unref(text);
        return std::tuple<bool, int, QString>{moved, caret, line};
    });
    EXPECT_TRUE(moved) << "the reader is told of the move";
    EXPECT_EQ(caret, lines[0].size() + 1);
    EXPECT_EQ(line.trimmed(), lines[1]);
}

} // namespace

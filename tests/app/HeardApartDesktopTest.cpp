// Every input of every form is told apart by ear, read over AT-SPI as a
// screen reader reads it: the reader names an input by the captions it is
// labelled by, or by its own name where it has none, and that is its own
// within its window; a caption is the field's own, never a word that stands
// between two fields of one row and joins them ("から", "～").
#include <atspi/atspi.h>

#include "tests/app/AtspiReading.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <map>

namespace {

using atspireading::Atspi;
using atspireading::Heard;
using atspireading::readEach;
using atspireading::ScreenReaderTest;
using atspireading::shownText;
using atspireading::treePath;
using everyform::FormCase;

// The line edit of a combo or spin box, and a view's headers, belong to the
// control that owns them.
bool isPartOfAnotherControl(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent) ||
           qobject_cast<const QAbstractItemView*>(parent) || qobject_cast<const QHeaderView*>(widget);
}

// A control the user enters a value in or chooses in.
bool isInput(const QWidget* widget)
{
    const bool input = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
                       qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
                       qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QCheckBox*>(widget) ||
                       qobject_cast<const QAbstractItemView*>(widget);
    return input && !isPartOfAnotherControl(widget);
}

QList<QWidget*> shownInputs(QWidget& form)
{
    QList<QWidget*> inputs;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (isInput(widget) && widget->isVisibleTo(&form))
            inputs << widget;
    }
    return inputs;
}

// Where a widget stands in its window.
QRect placeOf(const QWidget* widget, const QWidget& form)
{
    return QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size());
}

// The words that stand between two inputs of one row, touching both: "から"
// in "[date] から [date]", "～" in "[age] 歳～ [age]".
QStringList joiningWords(QWidget& form, const QList<QWidget*>& inputs)
{
    constexpr int kTouching = 8; // pixels between a word and a field beside it
    const auto beside = [&](const QRect& word, bool left) {
        for (const QWidget* input : inputs) {
            const QRect field = placeOf(input, form);
            const bool sameRow = field.top() < word.bottom() && word.top() < field.bottom();
            const int gap = left ? word.left() - field.right() : field.left() - word.right();
            if (sameRow && gap > -kTouching && gap < kTouching)
                return true;
        }
        return false;
    };
    QStringList words;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        const QRect word = placeOf(label, form);
        if (label->isVisibleTo(&form) && !label->text().isEmpty() && beside(word, true) && beside(word, false))
            words << shownText(label);
    }
    return words;
}

// A caption as it is spoken: without the colon it ends in.
QString spoken(const QString& caption)
{
    return ui::fieldName(caption);
}

// What a screen reader names an input by: a table by its captions and its
// name (unless the captions say it already), any other input by its
// captions, or by its name where it has none.
QString heardAs(const Heard& heard)
{
    QStringList captions;
    for (const QString& caption : heard.labelledBy)
        captions << spoken(caption);
    QString name = captions.isEmpty() ? heard.name : captions.join(u' ');
    if (heard.role == ATSPI_ROLE_TABLE && !captions.isEmpty() && !captions.contains(heard.name))
        name += u' ' + heard.name;
    return name;
}

// The name with the role the reader says after it ("退職日 (text)").
QString withRole(const QString& name, const Heard& heard)
{
    gchar* role = atspi_role_get_name(heard.role);
    const QString said = name + QStringLiteral(" (") + QString::fromUtf8(role) + u')';
    g_free(role);
    return said;
}

class HeardApartTest : public ScreenReaderTest {};

TEST_F(HeardApartTest, EveryInputOfEveryFormIsHeardByACaptionOfItsOwn)
{
    QStringList heardInputs;
    forEachShownForm([&](const FormCase& c, ui::Form& form) {
        const QList<QWidget*> inputs = shownInputs(form);
        const QStringList joining = joiningWords(form, inputs);
        std::vector<std::vector<int>> paths;
        for (QWidget* input : inputs)
            paths.push_back(treePath(input));
        const std::vector<Heard> heard = readEach(paths, Atspi::hear);
        std::map<QString, QStringList> byName;
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            const QString what = QString::fromUtf8(c.name) + QStringLiteral(": ") +
                                 QString::fromUtf8(inputs[i]->metaObject()->className()) + u' ' +
                                 inputs[i]->objectName();
            SCOPED_TRACE(what.toStdString());
            ASSERT_TRUE(heard[size_t(i)].found);
            const QString name = heardAs(heard[size_t(i)]);
            EXPECT_FALSE(name.isEmpty()) << "heard by no name";
            for (const QString& word : joining) {
                EXPECT_FALSE(heard[size_t(i)].labelledBy.contains(word)) << "labelled by " << word.toStdString();
                EXPECT_NE(name, word) << "named by the word beside it";
            }
            byName[withRole(name, heard[size_t(i)])] << what;
            heardInputs << QString::fromUtf8(c.name) + QStringLiteral(": ") + withRole(name, heard[size_t(i)]);
        }
        for (const auto& [name, alike] : byName)
            EXPECT_EQ(alike.size(), 1) << "heard alike as \"" << name.toStdString()
                                       << "\": " << alike.join(QStringLiteral(", ")).toStdString();
    });
    // The inputs of the windows that share a caption or stand in a row, among them.
    for (const char* input : {"frmHKatsuyou02: 表示する基準日 1 (combo box)",
                              "frmHKatsuyou02: 表示する基準日 6 (combo box)", "frmJinjiSiborikomi2: 退職日 (text)",
                              "frmJinjiSiborikomi2: 退職日 まで (text)", "frmJinjiSiborikomi: 年齢 (text)",
                              "frmJinjiSiborikomi: 年齢 まで (text)", "frmJinjiCheck: 婚姻区分 (check box)"})
        EXPECT_TRUE(heardInputs.contains(QString::fromUtf8(input))) << input << " was not heard";
}

} // namespace

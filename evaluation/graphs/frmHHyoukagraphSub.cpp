/*
 * Offers the three result graphs as radio buttons and opens the window of the chosen one. The
 * number of an option, 0 to 2, links its caption to the maker of its window. next() looks for the
 * checked option, asks for a choice if there is none, clears the memory shared by the graph
 * windows and hands the maker to openGraphWindow().
 */
#include "evaluation/graphs/frmHHyoukagraphSub.h"

#include "evaluation/graphs/frmHHyoukagraph1.h"
#include "evaluation/graphs/frmHHyoukagraph2.h"
#include "evaluation/graphs/frmHHyoukagraph3.h"
#include "formkit/FormHelp.h"
#include "formkit/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace graphs;

frmHHyoukagraphSub::frmHHyoukagraphSub(QWidget* parent) : ui::Form(parent, ui::Placement::Docked)
{
    setWindowTitle(QStringLiteral("評価結果グラフ"));
    setSizeTwips(7770, 4770);

    auto* prompt = new QLabel(this);
    ui::setGeometryTwips(prompt, 1020, 960, 3375, 255);
    ui::showInstruction(prompt, QStringLiteral("表示するグラフを選択してください。"));
    // In the same order as the makers in next(); moving a caption without its maker would open the
    // wrong graph.
    const QString captions[] = {QStringLiteral("「被評価者」を評価した者のデータを表示する"),
                                QStringLiteral("「被評価者」と「同一評価シートの社員」の比較データを表示する"),
                                QStringLiteral("被評価者の「今回評価」と「過去評価」を比較表示する")};
    // The group makes the options exclusive, so checking one clears the one checked before.
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_graphOptions[i] = ui::captioned<QRadioButton>(this, captions[i]);
        ui::setGeometryTwips(m_graphOptions[i], 780, 1740 + 360 * i, 5835, 255);
        group->addButton(m_graphOptions[i]);
    }
    // The options stand in no frame: the instruction above them is their caption.
    ui::captionOptions(prompt, {m_graphOptions.begin(), m_graphOptions.end()});
    QPushButton* nextButton = ui::button(this, QStringLiteral("次へ(&F)"));
    ui::setGeometryTwips(nextButton, 6300, 3120, 1215, 555);
    connect(nextButton, &QPushButton::clicked, this, &frmHHyoukagraphSub::next);
    QPushButton* cancelButton = ui::button(this, QStringLiteral("キャンセル(&C)"));
    ui::setGeometryTwips(cancelButton, 6300, 3720, 1215, 555);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    helpPictureButton(this, help::kHyo, 5034, 6840, 60);
    noDefaultButtons(this);
    // Tab runs over the buttons to the graphs (the help button takes no
    // focus), and the window opens on 次へ: a screen reader speaks the
    // instruction with the window, and would speak it again before a graph
    // the window opened on, as that graph's caption.
    ui::tabLast({m_graphOptions[0], m_graphOptions[1], m_graphOptions[2]});
}

void frmHHyoukagraphSub::choose(int graph)
{
    // A graph number here must be 0 to 2, as it indexes the three options directly.
    if (graph >= 0) {
        m_graphOptions[graph]->setChecked(true);
        return;
    }
    for (QRadioButton* option : m_graphOptions) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
}

void frmHHyoukagraphSub::next()
{
    // Stays -1 when nothing is checked, which leads to the message below and keeps this window
    // open.
    int graph = -1;
    for (int i = 0; i < 3; ++i) {
        if (m_graphOptions[i]->isChecked())
            graph = i;
    }
    if (graph < 0) {
        ui::message(QStringLiteral("表示するグラフを選択してください"), QStringLiteral("未選択"), ui::Icon::Critical);
        return;
    }
    // Cleared before the new window opens, so that what an earlier graph window left there does
    // not carry over into this choice.
    windowMemory() = GraphWindowMemory{};
    // Functions rather than finished windows, so that only the chosen graph is built, with the
    // parent its caller passes. The common return type lets the three classes share one array.
    const std::function<GraphWindow*(QWidget*)> makers[] = {
        [](QWidget* p) -> GraphWindow* { return new frmHHyoukagraph1(p); },
        [](QWidget* p) -> GraphWindow* { return new frmHHyoukagraph2(p); },
        [](QWidget* p) -> GraphWindow* { return new frmHHyoukagraph3(p); }};
    openGraphWindow(makers[graph], this);
}

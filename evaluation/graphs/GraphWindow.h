#pragma once
// The frame of the three result graph windows: a resizable window with the
// chart, the evaluatee's attribute panel "【属性】" and a column of buttons
// along its right edge (display or workbook, print, clipboard, clear, close,
// help, two enlarge buttons). A window is first in its choosing state; a
// display draws the chart and locks the choice; "グラフクリア(&A)" opens the
// window afresh at its current size.

#include "common/Refusal.h"
#include "evaluation/graphs/GraphStore.h"
#include "platform/chart/Radar.h"
#include "platform/ui/Form.h"

#include <QVector>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace graphs {

struct GraphTable;
struct SeriesColumn;

// What one graph draws and exports: its work table, its series columns for
// a basis (with their legend texts) and its footer.
struct GraphPlan {
    QString table;
    std::function<QVector<Column>(const GraphBasis&, QVector<SeriesColumn>* legends)> fill;
    QString footer;
};

// What the graph windows remember between openings in one run: the size a
// cleared window reopens at, and whether the attribute panel is shown.
struct GraphWindowMemory {
    int heightTwips = 5175;
    int widthTwips = 7800;
    bool attributesShown = false;
};
GraphWindowMemory& windowMemory();

class GraphWindow : public ui::Form {
    Q_OBJECT
public:
    // The evaluatee and sheet of the window come from the current context.
    // `comparison` says what the graph compares, as its workbook's title does
    // ("評価した者のデータ"): screen readers name the window by it, where the
    // three windows share one caption.
    GraphWindow(QWidget* parent, const QString& objectName, const QString& comparison, int helpContext,
                bool panelBorder);

    // True once "グラフクリア(&A)" asked for a fresh window.
    bool reopenRequested() const { return m_reopen; }
    bool isDrawn() const { return m_chart->isDrawn() && !m_chart->isHidden(); }
    const chart::RadarView& chartView() const { return *m_chart; }

    // The size of the box the printed page draws the chart in, in twips.
    static constexpr int kPrintedChartWidth = 13000;
    static constexpr int kPrintedChartHeight = 8100;

    void printChart();
    void copyChart();
    void enlarge(int index);
    void clearGraph();
    void showAttributes();
    void hideAttributes();

    // The frame's buttons, by their role.
    QPushButton* displayButton() const { return m_displayButton; }
    QPushButton* workbookButton() const { return m_workbookButton; }
    QPushButton* printButton() const { return m_printButton; }
    QPushButton* clearButton() const { return m_clearButton; }
    QPushButton* showAttributesButton() const { return m_showAttributesButton; }
    QGroupBox* attributePanel() const { return m_attributePanel; }
    QString attributeText(int index) const;

protected:
    virtual void display() = 0;
    virtual void exportWorkbook() = 0;

    // The end of every opening: chart hidden, print, copy and clear off,
    // the workbook button hidden, the remembered size applied.
    void finishOpening();
    // After a display: the chart shown, the display button covered by the
    // workbook button, print, copy and clear on; screen readers are told the
    // graph and its series now show.
    void showDrawn(const chart::RadarSpec& radar);
    // After an export: both the display and the workbook button off.
    void finishExport(const QString& folder);
    // Enter on the option button moves the focus on as Tab does.
    void enterMovesOn(QRadioButton* option);

    using OptionPair = std::array<QRadioButton*, 2>;
    // "評価要素" and "評価要素グループ" in the frame "データ区分", or in a frame
    // without caption beside the label "データ区分:"; Enter moves on.
    enum class KindCaption { Frame, Label };
    OptionPair addKindChoice(KindCaption caption = KindCaption::Frame);
    // Chooses "評価要素"; "評価要素グループ" is offered when the first evaluator
    // scored three groups or more.
    void openKindChoice(const OptionPair& kinds);
    static DataKind kindOf(const OptionPair& kinds);
    // The second option frame beside the first (at 3720, 1500 twips).
    OptionPair addOptionPair(const QString& caption, const QString& first, double firstWidth, const QString& second);
    // The blue hint line.
    QLabel* addHint(const QString& text, double top);

    // Finds the evaluatee's sheet afresh; shows the refusal when there is no
    // single sheet (the display then refuses too).
    void resolveSheet();
    bool hasSheet() const { return std::holds_alternative<QString>(m_sheet); }
    // What a display or export works on: the sheet, its scale and rows of
    // the kind; nothing (after a message) when the sheet or, for groups, its
    // scale is refused.
    std::optional<GraphBasis> basisFor(DataKind kind);
    // Fills the plan's work table and draws the chart from it; false (after
    // a message) when refused or without rows.
    bool drawGraph(DataKind kind, const GraphPlan& plan);
    // The display of a graph with series boxes: refused without a ticked
    // box; once drawn, the boxes are hidden and the options locked.
    void drawTicked(const QVector<QCheckBox*>& boxes, const QVector<QRadioButton*>& options, const GraphPlan& plan);
    // The basis and the columns written into the work table; nothing (after
    // a message under `title`) when refused or without rows.
    std::optional<std::pair<GraphBasis, QVector<Column>>> refill(DataKind kind, const GraphPlan& plan,
                                                                 const QString& title, QVector<SeriesColumn>* legends);
    // Fills the work table again and writes the workbook: the values of the
    // columns, then the graph's further columns that `addColumns` adds, under
    // the comparison as its title words ("【評価した者のデータ】"); then the
    // completion message.
    void exportGraph(DataKind kind, const GraphPlan& plan, const QString& fileWords, double width,
                     const std::function<void(GraphTable&, const QVector<Column>&)>& addColumns = {});

    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QDate m_date;
    QString m_typeKey;
    Checked<QString> m_sheet = Refusal{};
    QString m_chosenSheetCode; // the sheet chosen on the road to the graphs
    QString m_evaluateeCode;
    QString m_evaluateeName;
    QLabel* m_sheetLabel;
    QLabel* m_evaluateeLabel;

private:
    // The export's common road: the first evaluator, the folder tree, the
    // workbook with the chart, and the completion message.
    void writeWorkbook(const GraphBasis& basis, const QString& fileWords, GraphTable table);
    QImage chartPicture() const;
    void buildButtons(int helpContext);
    void buildAttributePanel(bool border);
    void restoreAttributes();
    void fillAttributes();
    void layOut();

    QString m_comparison;
    chart::RadarView* m_chart;
    QPushButton* m_displayButton;
    QPushButton* m_workbookButton;
    QPushButton* m_printButton;
    QPushButton* m_copyButton;
    QPushButton* m_closeButton;
    QPushButton* m_helpButton;
    std::array<QPushButton*, 2> m_enlargeButtons{};
    QPushButton* m_clearButton;
    QPushButton* m_showAttributesButton;
    QPushButton* m_hideAttributesButton;
    QGroupBox* m_attributePanel;
    QVector<QLabel*> m_values;
    bool m_reopen = false;
};

// Opens the window that `make` builds modally over `opener`, and again at
// the remembered size while the closed window asked to be reopened; screen
// readers are told the graph was cleared once a reopened window is up.
void openGraphWindow(const std::function<GraphWindow*(QWidget*)>& make, QWidget* opener);

} // namespace graphs

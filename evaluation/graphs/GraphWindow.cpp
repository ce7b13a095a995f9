#include "evaluation/graphs/GraphWindow.h"

#include "common/Context.h"
#include "common/Shell.h"
#include "evaluation/graphs/GraphChart.h"
#include "evaluation/graphs/GraphWorkbook.h"
#include "formkit/FieldControls.h"
#include "formkit/FormHelp.h"
#include "formkit/Guarded.h"
#include "formkit/ShowRefusal.h"
#include "formkit/Widgets.h"
#include "platform/base/Text.h"
#include "platform/report/Preview.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Announce.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/Style.h"
#include "platform/ui/Wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace graphs {

namespace {

// The designed window: 7800 by 5175 twips outside, 7680 by 4770 inside.
constexpr double kFrameWidth = 120;
constexpr double kFrameHeight = 405;
constexpr double kMinHeight = 5175;
constexpr double kMinWidth = 7880;
constexpr int kDesignedWidth = 7800;
constexpr int kOpenWidth = 10101;
constexpr int kOpenHeight = 7155;
const QColor kHeaderColour(255, 128, 0);
const QColor kPanelColour(0, 128, 0);

struct PanelField {
    double left, top, width;
    bool right;
};
// The value labels of the panel, in the columns of the panel query. The
// rating word (評価) stands under 役職 and コース, as wide and set as they are:
// a word of the four characters the company file keeps shows whole.
const PanelField kPanelFields[] = {
    {240, 240, 615, false},   {1020, 240, 2055, false}, {3240, 240, 375, false},  {2340, 1020, 375, false},
    {1020, 1020, 735, false}, {1020, 780, 1455, false}, {4500, 240, 315, true},   {5820, 240, 315, true},
    {1020, 540, 1455, false}, {3660, 540, 1455, false}, {5820, 540, 1455, false}, {3660, 780, 1455, false},
    {5820, 780, 1455, false}, {3660, 1020, 315, true},  {4740, 1020, 315, true},  {5820, 1020, 1455, false}};
// What the value labels hold, in the same order: the text of the caption each
// stands beside, or its role where it stands without one.
const char* const kPanelNames[] = {"社員Code", "氏名",   "性別", "婚姻", "世帯主", "最終学歴", "年齢", "勤続",
                                   "社員区分", "所属大", "役職", "職種", "コース", "等級",     "号俸", "評価"};
struct PanelCaption {
    const char* text;
    double left, top, width;
    bool right;
};
const PanelCaption kPanelCaptions[] = {
    {"年齢", 4080, 240, 375, true},   {"歳", 4920, 240, 195, false},     {"勤続", 5340, 240, 375, true},
    {"年", 6240, 240, 195, false},    {"社員区分", 240, 540, 735, true}, {"所属大", 2880, 540, 735, true},
    {"役職", 5400, 540, 375, true},   {"最終学歴", 240, 780, 735, true}, {"職種", 3240, 780, 375, true},
    {"コース", 5220, 780, 555, true}, {"世帯主", 240, 1020, 735, true},  {"婚姻", 1920, 1020, 375, true},
    {"等級", 3240, 1020, 375, true},  {"号俸", 4320, 1020, 375, true},   {"評価", 5400, 1020, 375, true}};

// The narrow buttons of the frame take a smaller face than the forms' own,
// so that their captions fit.
void smallFace(QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSizeF(7.5);
    widget->setFont(font);
}

QPushButton* frameButton(QWidget* parent, const QString& caption, double top, double height)
{
    QPushButton* b = ui::button(parent, caption);
    // 1215 wide as designed, widened for the small face's captions but ending
    // a few pixels inside the window, so the right border shows.
    ui::setGeometryTwips(b, 6300, top, 1335, height);
    b->setAutoDefault(false);
    smallFace(b);
    return b;
}

} // namespace

GraphWindowMemory& windowMemory()
{
    static GraphWindowMemory memory;
    return memory;
}

GraphWindow::GraphWindow(QWidget* parent, const QString& objectName, const QString& comparison, int helpContext,
                         bool panelBorder)
    : ui::Form(parent, ui::Placement::Docked), m_comparison(comparison)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("評価結果グラフ"));
    setAccessibleName(windowTitle() + u' ' + comparison);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    const context::EvaluationContext& evaluation = context::current().evaluation;
    m_date = evaluation.referenceDate;
    m_typeKey = evaluation.typeKey;
    m_evaluateeCode = evaluation.evaluateeCode;
    m_evaluateeName = evaluation.evaluateeName;
    m_chosenSheetCode = evaluation.sheetCode;

    m_sheetLabel = new QLabel(evaluation.sheetName, this);
    ui::setGeometryTwips(m_sheetLabel, 420, 540, 6555, 195);
    m_evaluateeLabel = new QLabel(evaluation.evaluateeName, this);
    ui::setGeometryTwips(m_evaluateeLabel, 420, 840, 6615, 195);
    // The sheet and the evaluatee the graph is of, read with the window.
    for (QLabel* label : {m_sheetLabel, m_evaluateeLabel}) {
        ui::setTextColour(label, kHeaderColour);
        ui::windowLine(label);
    }
    m_chart = new chart::RadarView(this);
    m_chart->setAccessibleName(QStringLiteral("評価結果グラフ"));
    ui::setGeometryTwips(m_chart, 180, 1350, 5775, 3675);
    buildAttributePanel(panelBorder);
    buildButtons(helpContext);
    resize(ui::sizeFromTwips(7800 - kFrameWidth, 5175 - kFrameHeight));
    setMinimumSize(ui::sizeFromTwips(kMinWidth - kFrameWidth, kMinHeight - kFrameHeight));
    noDefaultButtons(this);
    restoreAttributes();
}

void GraphWindow::buildButtons(int helpContext)
{
    m_displayButton = frameButton(this, QStringLiteral("グラフ表示(&G)"), 2220, 435);
    m_workbookButton = frameButton(this, QStringLiteral("Excel　に\nデータを送る(&E)"), 2220, 435);
    m_workbookButton->setAccessibleName(ui::accessibleCaption(QStringLiteral("Excel　にデータを送る(&E)")));
    m_workbookButton->setStyleSheet(colouredButtonStyle(QColor(192, 255, 192)));
    m_printButton = frameButton(this, QStringLiteral("グラフ印刷(&P)"), 2700, 435);
    m_copyButton = frameButton(this, QStringLiteral("クリップボード(&B)"), 3180, 435);
    m_clearButton = frameButton(this, QStringLiteral("グラフクリア(&A)"), 3660, 435);
    m_closeButton = frameButton(this, QStringLiteral("閉じる(&C)"), 4140, 555);
    m_enlargeButtons[0] = frameButton(this, QStringLiteral("拡(&X)"), 1440, 315);
    m_enlargeButtons[1] = frameButton(this, QStringLiteral("拡(&Y)"), 1800, 315);
    for (QPushButton* b : m_enlargeButtons)
        b->resize(ui::sizeFromTwips(615, 315));
    // A sighted user sees the window grow; a screen reader is told what the
    // one-character caption does.
    m_enlargeButtons[0]->setAccessibleDescription(QStringLiteral("ウィンドウを拡大します"));
    m_enlargeButtons[1]->setAccessibleDescription(QStringLiteral("ウィンドウをさらに大きく拡大します"));
    m_helpButton = helpPictureButton(this);
    ui::setGeometryTwips(m_helpButton, 6960, 1440, 555, 675);
    m_showAttributesButton =
        colouredButton(this, QStringLiteral("属性表示(&Z)"), QColor(255, 224, 192), 6480, 0, 1035, 495);
    m_hideAttributesButton =
        colouredButton(this, QStringLiteral("属性非表示(&Z)"), QColor(255, 224, 192), 6480, 0, 1035, 495);
    smallFace(m_showAttributesButton);
    smallFace(m_hideAttributesButton);

    connect(m_displayButton, &QPushButton::clicked, this, [this] { display(); });
    connect(m_workbookButton, &QPushButton::clicked, this, [this] { exportWorkbook(); });
    connect(m_printButton, &QPushButton::clicked, this, &GraphWindow::printChart);
    connect(m_copyButton, &QPushButton::clicked, this, &GraphWindow::copyChart);
    connect(m_clearButton, &QPushButton::clicked, this, &GraphWindow::clearGraph);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_enlargeButtons[0], &QPushButton::clicked, this, [this] { enlarge(0); });
    connect(m_enlargeButtons[1], &QPushButton::clicked, this, [this] { enlarge(1); });
    connect(m_helpButton, &QPushButton::clicked, this, [helpContext] { showFormHelp(help::kHyo, helpContext); });
    connect(m_showAttributesButton, &QPushButton::clicked, this, &GraphWindow::showAttributes);
    connect(m_hideAttributesButton, &QPushButton::clicked, this, &GraphWindow::hideAttributes);
}

void GraphWindow::buildAttributePanel(bool border)
{
    m_attributePanel = new QGroupBox(this);
    m_attributePanel->setAccessibleName(QStringLiteral("【属性】"));
    // The style draws a group box's frame even when it is flat: a panel
    // without a border has none drawn.
    if (!border)
        m_attributePanel->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));
    // The caption as a label over the frame's top edge: the group box's own
    // title cuts off its closing bracket.
    auto* caption = new QLabel(QStringLiteral("【属性】"), m_attributePanel);
    caption->setAutoFillBackground(true);
    caption->adjustSize();
    caption->move(ui::twipsToPixels(90), 0);
    ui::setGeometryTwips(m_attributePanel, 0, 0, 7515, 1335);
    QHash<QString, QLabel*> captions;
    for (const PanelCaption& c : kPanelCaptions) {
        auto* label = new QLabel(QString::fromUtf8(c.text), m_attributePanel);
        smallFace(label);
        ui::setGeometryTwips(label, c.left, c.top, c.width, 195);
        label->setAlignment(c.right ? Qt::AlignRight : Qt::AlignLeft);
        captions.insert(label->text(), label);
    }
    for (int i = 0; i < int(std::size(kPanelFields)); ++i) {
        const PanelField& f = kPanelFields[i];
        auto* value = new QLabel(m_attributePanel);
        smallFace(value);
        ui::setGeometryTwips(value, f.left, f.top, f.width, 195);
        value->setAlignment(f.right ? Qt::AlignRight : Qt::AlignLeft);
        ui::setTextColour(value, kPanelColour);
        // Code, name and sex stand without a caption.
        const QString name = QString::fromUtf8(kPanelNames[i]);
        if (QLabel* caption = captions.value(name))
            ui::captionedData(caption, value);
        else
            ui::describeData(value, name);
        m_values.append(value);
    }
    m_attributePanel->raise();
}

QString GraphWindow::attributeText(int index) const
{
    return m_values.value(index) ? m_values[index]->text() : QString();
}

void GraphWindow::fillAttributes()
{
    const db::Recordset row = graphs::attributePanel(shell::companyConnection(), m_evaluateeCode);
    for (int i = 0; i < m_values.size(); ++i) {
        const QString text = row.recordCount() > 0 ? row.value(0, i).toString() : QString();
        m_values[i]->setText(text);
    }
    m_sheetLabel->hide();
    m_evaluateeLabel->hide();
    // The window's description still says whose graph it is while the panel
    // covers the header lines.
    ui::setWindowNote(this, QStringLiteral("被評価者：") + m_evaluateeName);
    // The button that takes the other's place comes first: the focus stays
    // at the place, and a screen reader speaks the new caption.
    m_hideAttributesButton->show();
    m_showAttributesButton->hide();
    m_attributePanel->show();
}

void GraphWindow::restoreAttributes()
{
    m_hideAttributesButton->hide();
    m_attributePanel->hide();
    if (windowMemory().attributesShown)
        guarded(this, [this] { fillAttributes(); });
}

void GraphWindow::showAttributes()
{
    guarded(this, [this] {
        fillAttributes();
        windowMemory().attributesShown = true;
        // A screen reader hears the button that took the shown one's place;
        // what the panel shows is announced, as a sighted user sees it appear.
        ui::announce(this, ui::shownTexts(m_attributePanel));
    });
}

void GraphWindow::hideAttributes()
{
    m_sheetLabel->show();
    m_evaluateeLabel->show();
    ui::setWindowNote(this, QString());
    m_showAttributesButton->show();
    m_hideAttributesButton->hide();
    m_attributePanel->hide();
    windowMemory().attributesShown = false;
}

void GraphWindow::finishOpening()
{
    // The column of buttons at the right, built before the window's own
    // options, is read after them and from the top.
    ui::tabLast({m_showAttributesButton, m_hideAttributesButton, m_enlargeButtons[0], m_enlargeButtons[1],
                 m_displayButton, m_workbookButton, m_printButton, m_copyButton, m_clearButton, m_closeButton});
    m_chart->hide();
    m_printButton->setEnabled(false);
    m_copyButton->setEnabled(false);
    m_clearButton->setEnabled(false);
    m_workbookButton->hide();
    m_displayButton->show();
    m_displayButton->raise();
    // A remembered size is taken as it is (a cleared window reopens as the
    // user left it). Without one, the designed size would leave the chart
    // too small to read on today's screens: the window opens at the first
    // enlarged size.
    const GraphWindowMemory& memory = windowMemory();
    const bool remembered = memory.heightTwips > kMinHeight || memory.widthTwips > kDesignedWidth;
    const int widthTwips = remembered ? std::max<int>(memory.widthTwips, kMinWidth) : kOpenWidth;
    const int heightTwips = remembered ? std::max<int>(memory.heightTwips, kMinHeight) : kOpenHeight;
    resize(ui::sizeFromTwips(widthTwips - kFrameWidth, heightTwips - kFrameHeight));
}

void GraphWindow::showDrawn(const chart::RadarSpec& radar)
{
    m_chart->draw(radar);
    m_chart->show();
    // The chart covers the choice it was drawn from.
    m_chart->raise();
    m_attributePanel->raise();
    // The workbook button takes the display button's place, and the focus
    // with it.
    m_workbookButton->show();
    m_workbookButton->raise();
    m_displayButton->setEnabled(false);
    m_printButton->setEnabled(true);
    m_copyButton->setEnabled(true);
    m_clearButton->setEnabled(true);
    // A screen reader hears the focus move on to the workbook button; that the
    // graph came up, and of what, is announced after it.
    QStringList series;
    for (const chart::Series& s : radar.series)
        series << s.name;
    ui::announce(this, QStringLiteral("グラフを表示しました。") + series.join(u'、'));
}

void GraphWindow::finishExport(const QString& folder)
{
    m_displayButton->setEnabled(false);
    m_workbookButton->setEnabled(false);
    m_printButton->setEnabled(true);
    m_copyButton->setEnabled(true);
    m_clearButton->setEnabled(true);
    ui::message(QStringLiteral("処理が完了しました。\r\n") + folder + QStringLiteral("の中をご確認ください。"),
                QStringLiteral("処理確認"), ui::Icon::Information);
}

void GraphWindow::resolveSheet()
{
    guarded(this, [this] {
        m_sheet = evaluateeSheet(shell::companyConnection(), m_evaluateeCode, m_date, m_typeKey);
        if (const Refusal* refusal = std::get_if<Refusal>(&m_sheet))
            showRefusal(*refusal);
        // The graph is drawn on the evaluatee's own sheet: an evaluatee found
        // by his code on another sheet than the one chosen is shown under his.
        else if (std::get<QString>(m_sheet) != m_chosenSheetCode)
            m_sheetLabel->setText(sheetName(shell::companyConnection(), std::get<QString>(m_sheet)));
    });
}

std::optional<GraphBasis> GraphWindow::basisFor(DataKind kind)
{
    if (const Refusal* refusal = std::get_if<Refusal>(&m_sheet)) {
        showRefusal(*refusal);
        return std::nullopt;
    }
    db::CompanyConnection& conn = shell::companyConnection();
    const QString sheet = std::get<QString>(m_sheet);
    const Checked<std::optional<double>> top = sheetScaleTop(conn, sheet, kind);
    if (const Refusal* refusal = std::get_if<Refusal>(&top)) {
        showRefusal(*refusal);
        return std::nullopt;
    }
    return GraphBasis{m_evaluateeCode,
                      sheet,
                      m_date,
                      m_typeKey,
                      kind,
                      std::get<std::optional<double>>(top),
                      workRows(conn, sheet, kind)};
}

GraphWindow::OptionPair GraphWindow::addKindChoice(KindCaption caption)
{
    QGroupBox* kindFrame = nullptr;
    QLabel* kindLabel = nullptr;
    double top = 240;
    if (caption == KindCaption::Frame) {
        kindFrame = ui::captioned<QGroupBox>(this, QStringLiteral("データ区分"));
        ui::setGeometryTwips(kindFrame, 360, 1500, 3195, 570);
    } else {
        kindLabel = new QLabel(QStringLiteral("データ区分:"), this);
        ui::setGeometryTwips(kindLabel, 420, 1680, 1020, 255);
        // Untitled and unnamed: the caption beside it labels its options.
        kindFrame = new QGroupBox(this);
        ui::setGeometryTwips(kindFrame, 1440, 1500, 3195, 450);
        top = 180;
    }
    const OptionPair kinds{ui::captioned<QRadioButton>(kindFrame, QStringLiteral("評価要素")),
                           ui::captioned<QRadioButton>(kindFrame, QStringLiteral("評価要素グループ"))};
    if (kindLabel)
        ui::captionOptions(kindLabel, {kinds.begin(), kinds.end()});
    ui::setGeometryTwips(kinds[0], 120, top, 1095, 255);
    ui::setGeometryTwips(kinds[1], 1200, top, 1875, 255);
    for (QRadioButton* option : kinds)
        enterMovesOn(option);
    return kinds;
}

void GraphWindow::openKindChoice(const OptionPair& kinds)
{
    guarded(this, [&] {
        kinds[1]->setEnabled(firstEvaluatorGroupRows(shell::companyConnection(), m_evaluateeCode, m_date, m_typeKey) >
                             2);
    });
    kinds[0]->setChecked(true);
}

DataKind GraphWindow::kindOf(const OptionPair& kinds)
{
    return kinds[1]->isChecked() ? DataKind::Group : DataKind::Element;
}

GraphWindow::OptionPair GraphWindow::addOptionPair(const QString& caption, const QString& first, double firstWidth,
                                                   const QString& second)
{
    auto* frame = ui::captioned<QGroupBox>(this, caption);
    ui::setGeometryTwips(frame, 3720, 1500, 1875, 570);
    const OptionPair pair{ui::captioned<QRadioButton>(frame, first), ui::captioned<QRadioButton>(frame, second)};
    ui::setGeometryTwips(pair[0], 120, 240, firstWidth, 255);
    ui::setGeometryTwips(pair[1], 840, 240, 975, 255);
    return pair;
}

QLabel* GraphWindow::addHint(const QString& text, double top)
{
    QLabel* hint = blueHint(this, QString(), 420, top, 5715);
    ui::showInstruction(hint, text);
    return hint;
}

std::optional<std::pair<GraphBasis, QVector<Column>>>
GraphWindow::refill(DataKind kind, const GraphPlan& plan, const QString& title, QVector<SeriesColumn>* legends)
{
    std::optional<GraphBasis> basis = basisFor(kind);
    if (!basis)
        return std::nullopt;
    QVector<Column> columns = plan.fill(*basis, legends);
    db::CompanyConnection& conn = shell::companyConnection();
    writeWorkTable(conn, plan.table, basis->rows, columns);
    if (readWorkTable(conn, plan.table).recordCount() < 1) {
        showRefusal(Refusal{QStringLiteral("データがありません"), title, ui::Icon::Information});
        return std::nullopt;
    }
    return std::make_pair(std::move(*basis), std::move(columns));
}

bool GraphWindow::drawGraph(DataKind kind, const GraphPlan& plan)
{
    bool drawn = false;
    guarded(this, [&] {
        QVector<SeriesColumn> legends;
        const auto filled = refill(kind, plan, QStringLiteral("グラフ表示"), &legends);
        if (!filled)
            return;
        const db::Recordset work = readWorkTable(shell::companyConnection(), plan.table);
        showDrawn(graphSpec(plan.footer, work, legends, filled->first.scaleTop));
        drawn = true;
    });
    return drawn;
}

void GraphWindow::drawTicked(const QVector<QCheckBox*>& boxes, const QVector<QRadioButton*>& options,
                             const GraphPlan& plan)
{
    if (std::none_of(boxes.begin(), boxes.end(), [](QCheckBox* box) { return box->isChecked(); })) {
        ui::message(QStringLiteral("データを指定してください。"), QStringLiteral("データ未指定"), ui::Icon::Critical);
        return;
    }
    if (!drawGraph(kindOf({options[0], options[1]}), plan))
        return;
    for (QCheckBox* box : boxes)
        box->hide();
    for (QRadioButton* option : options)
        option->setEnabled(false);
}

void GraphWindow::exportGraph(DataKind kind, const GraphPlan& plan, const QString& fileWords, double width,
                              const std::function<void(GraphTable&, const QVector<Column>&)>& addColumns)
{
    guarded(this, [&] {
        QVector<SeriesColumn> legends;
        const auto filled = refill(kind, plan, QStringLiteral("Excel表示"), &legends);
        if (!filled)
            return;
        const auto& [basis, columns] = *filled;
        GraphTable table;
        table.title = u'【' + m_comparison + u'】';
        table.width = width;
        for (const WorkRow& row : basis.rows)
            table.labels.append(row.name);
        for (const Column& column : columns) {
            table.headers.append(column.name);
            table.columns.append(column.values);
        }
        if (addColumns)
            addColumns(table, columns);
        writeWorkbook(basis, fileWords, std::move(table));
    });
}

void GraphWindow::writeWorkbook(const GraphBasis& basis, const QString& fileWords, GraphTable table)
{
    db::CompanyConnection& conn = shell::companyConnection();
    const auto [evaluatorCode, evaluatorName] = firstEvaluator(conn, basis);
    GraphWorkbookRequest request{
        conn.files().folderPath, m_date,        basis.kind,      fileWords,
        evaluatorCode,           evaluatorName, m_evaluateeCode, employeeName(conn, m_evaluateeCode),
        std::move(table),        chartPicture()};
    request.table.title = m_evaluateeCode + m_evaluateeName + request.table.title + text::longDate(m_date);
    // A workbook of an earlier export (a graph of other past dates, say) is
    // replaced only when the user says so; otherwise nothing changes.
    const QString path = graphWorkbookPath(request);
    if (QFileInfo::exists(path) && !ui::confirmReplace(path, kWorkbookTitle, this))
        return;
    const Checked<QString> folder =
        ui::runInWorker(this, ui::kExportWait, [&request] { return writeGraphWorkbook(request); });
    ui::restoreCursor();
    if (const Refusal* refusal = std::get_if<Refusal>(&folder)) {
        showRefusal(*refusal);
        return;
    }
    finishExport(std::get<QString>(folder));
}

// The chart goes through the preview, as every report does, rather than
// straight to a printer: the user chooses the printer there, or saves the
// page as PDF where none is set up.
void GraphWindow::printChart()
{
    guarded(this, [this] {
        report::Layout layout;
        layout.name = objectName();
        layout.title = windowTitle();
        layout.orientation = QPageLayout::Landscape;
        report::Section& page = layout.section(report::SectionKind::ReportHeader);
        page.height = 9000;
        report::FontSpec heading;
        heading.pointSize = 11;
        page.add(report::label(QStringLiteral("Sheet"), 0, 0, 9000, 300, m_sheetLabel->text()).setFont(heading))
            .add(report::label(QStringLiteral("Evaluatee"), 0, 330, 9000, 300, m_evaluateeLabel->text())
                     .setFont(heading))
            .add(chart::radarItem(QStringLiteral("Chart"), 0, 800, kPrintedChartWidth, kPrintedChartHeight,
                                  m_chart->radar()));
        report::preview(report::Document(layout), this);
    });
}

// The chart as a picture, for the workbook and the clipboard: drawn at the
// size the page prints it, whatever the window's size, so that its legend
// has room for every series (graph 1 draws up to fourteen, more than the
// window's chart holds as it opens).
QImage GraphWindow::chartPicture() const
{
    return chart::renderRadar(m_chart->radar(),
                              QSize(ui::twipsToPixels(kPrintedChartWidth), ui::twipsToPixels(kPrintedChartHeight)));
}

void GraphWindow::copyChart()
{
    guarded(this, [this] {
        chart::copyToClipboard(chartPicture());
        ui::message(QStringLiteral("クリップボードにコピーしました。"), QStringLiteral("確認"), ui::Icon::Information);
    });
}

void GraphWindow::enlarge(int index)
{
    const QSize outer = index == 0 ? QSize(10101, 7155) : QSize(12000, 8600);
    resize(ui::sizeFromTwips(outer.width() - kFrameWidth, outer.height() - kFrameHeight));
}

void GraphWindow::clearGraph()
{
    windowMemory().heightTwips = int(ui::pixelsToTwips(height()) + kFrameHeight);
    windowMemory().widthTwips = int(ui::pixelsToTwips(width()) + kFrameWidth);
    m_reopen = true;
    accept();
}

void GraphWindow::layOut()
{
    const double w = ui::pixelsToTwips(width()) + kFrameWidth;
    const double h = ui::pixelsToTwips(height()) + kFrameHeight;
    auto moveLeft = [](QWidget* widget, double left) { widget->move(ui::twipsToPixels(left), widget->y()); };
    moveLeft(m_helpButton, w - 840);
    moveLeft(m_showAttributesButton, w - 1320);
    moveLeft(m_hideAttributesButton, w - 1320);
    for (QWidget* b : {m_displayButton, m_printButton, m_copyButton, m_closeButton, m_enlargeButtons[0],
                       m_enlargeButtons[1], m_clearButton, m_workbookButton})
        moveLeft(b, w - 1500);
    m_chart->resize(ui::twipsToPixels(std::max(0.0, w - 1770)), ui::twipsToPixels(std::max(0.0, h - 2000)));
    const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    m_enlargeButtons[0]->setEnabled(normal);
    m_enlargeButtons[1]->setEnabled(normal);
}

void GraphWindow::resizeEvent(QResizeEvent* event)
{
    ui::Form::resizeEvent(event);
    layOut();
}

void GraphWindow::enterMovesOn(QRadioButton* option)
{
    option->installEventFilter(this);
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void openGraphWindow(const std::function<GraphWindow*(QWidget*)>& make, QWidget* opener)
{
    bool cleared = false;
    bool again = true;
    while (again) {
        std::unique_ptr<GraphWindow> window(make(opener));
        // A reader says the reopened window as it comes up; that it came up
        // cleared is announced after it.
        if (cleared)
            ui::whenActive(window.get(),
                           [w = window.get()] { ui::announce(w, QStringLiteral("グラフをクリアしました。")); });
        window->exec();
        again = cleared = window->reopenRequested();
    }
}

} // namespace graphs

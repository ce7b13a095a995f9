/*
 * Lays out the master menu from one table whose rows give a master's button, its place and the
 * number of the "Report" button under it. The build steps file the buttons by name in m_commands,
 * and the last step of the constructor looks them up there to put the company's item names on the
 * free masters. A click on a master opens its form by name; a click on "Report" leads to a preview
 * built from the company connection. Button numbers link all this, so changing one in the table
 * also affects the choice of form, list and item name.
 */
#include "masters/frmMenuMasuta.h"

#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "formkit/Guarded.h"
#include "formkit/ReportPreview.h"
#include "formkit/Widgets.h"
#include "masters/MasterMenuStore.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Style.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace {

const QColor kMasterColour(255, 224, 192);
const QColor kFreeMasterColour(192, 255, 192);
const QColor kListColour(255, 255, 192);
const QColor kFreeListColour(128, 255, 128);
const QColor kGroupPanelColour(255, 192, 192);

constexpr double kMasterWidth = 1215;
// A master's face ends where its "Report" button begins, rather than run
// 15 twips under it.
constexpr double kMasterHeight = 540;
constexpr double kListHeight = 315;
// Equals kMasterHeight, so the two buttons meet without overlapping: a master at top 120 ends at
// 660, where its list button starts and runs to 975.
constexpr double kListBelow = 540;
// Numbers from here on belong to the free masters in item order: button 17 is item 3, and so is
// list button 37.
constexpr int kFirstFreeButton = 15;
constexpr int kFirstFreeListButton = 35;

// Positions are in twips and captions are UTF-8. The captions of the free masters last only until
// showFreeItemNames has read the company's names.
struct MasterButton {
    int number;
    const char* caption;
    double left, top;
    int listNumber; // its "Report" button
};

// The masters in the order of the menu's rows; only the employee category
// and the free masters have a form.
const MasterButton kMasters[] = {
    {1, "★社員区分", 180, 120, 21},   {2, "★所属大", 1500, 120, 22},        {6, "所属小", 2820, 120, 26},
    {3, "★役職", 4140, 120, 23},      {4, "★職種", 5460, 120, 24},          {5, "コース", 180, 1140, 25},
    {7, "★異動事由", 1500, 1140, 27}, {8, "住宅区分", 2820, 1140, 28},      {9, "★最終学歴", 4140, 1140, 29},
    {10, "採用区分", 5460, 1140, 30}, {11, "  資格・ 免許", 180, 2160, 31}, {12, "続柄グループ", 1500, 2160, 32},
    {13, "続柄", 2820, 2160, 33},     {14, "出身地", 4140, 2160, 34},       {15, "自由1", 5460, 2160, 35},
    {16, "自由2", 180, 3180, 36},     {17, "自由3", 1500, 3180, 37},        {18, "自由4", 2820, 3180, 38},
    {19, "自由5", 4140, 3180, 39},
};

// The result is the key in m_commands and is also compared with the button field of a
// reports::MasterList, so the pattern cannot be changed here alone.
QString commandName(int number)
{
    return QStringLiteral("Command%1").arg(number);
}

// Qt stacks later siblings above earlier ones, so the panels must be made before the buttons. The
// width spans two columns: from left 1440 it reaches 4095, past the second button's right edge at
// 4035.
void panel(QWidget* parent, double left, double top)
{
    auto* frame = new QWidget(parent);
    ui::fillBackground(frame, kGroupPanelColour);
    ui::setGeometryTwips(frame, left, top, 2655, 975);
}

} // namespace

frmMenuMasuta::frmMenuMasuta(QWidget* parent) : MenuForm(QStringLiteral("マスタメニュー"), parent, Backdrop::Window)
{
    setSizeTwips(7680, 4395);

    // The panels lie behind the department and the relationship groups.
    panel(this, 1440, 60);
    panel(this, 1440, 2100);
    buildMasterButtons();
    buildReportButtons();
    buildOtherControls();
    noDefaultButtons(this);
    showFreeItemNames();
}

// Adds a button of the table and files it under its name, without which command() would not find
// it. font() returns a copy, so the lighter font has to be set back on the button.
QPushButton* frmMenuMasuta::addCommand(int number, const QString& caption, const QColor& colour, double left,
                                       double top, double width, double height)
{
    MenuButton* button = addButton(commandName(number), caption, colour, left, top, width, height);
    QFont plain = button->font();
    plain.setBold(false);
    button->setFont(plain);
    m_commands.insert(commandName(number), button);
    return button;
}

void frmMenuMasuta::buildMasterButtons()
{
    for (const MasterButton& master : kMasters) {
        const bool free = master.number >= kFirstFreeButton;
        QPushButton* button =
            addCommand(master.number, QString::fromUtf8(master.caption), free ? kFreeMasterColour : kMasterColour,
                       master.left, master.top, kMasterWidth, kMasterHeight);
        // Stays empty for a master without a form, whose button is then shown disabled and left
        // unconnected. Button 19 takes index 4, the last free-master name.
        QString form;
        if (master.number == 1)
            form = forms::name::frmMastaSyain;
        else if (free)
            form = forms::name::frmMastaGiyuu[master.number - kFirstFreeButton];
        button->setEnabled(!form.isEmpty());
        if (!form.isEmpty())
            connect(button, &QPushButton::clicked, this, [this, form] { forms::open(form, this); });
    }
}

void frmMenuMasuta::buildReportButtons()
{
    const QVector<reports::MasterList>& lists = reports::fixedMasterLists();
    for (const MasterButton& master : kMasters) {
        const bool free = master.listNumber >= kFirstFreeListButton;
        QPushButton* button =
            addCommand(master.listNumber, QStringLiteral("Report"), free ? kFreeListColour : kListColour, master.left,
                       master.top + kListBelow, kMasterWidth, kListHeight);
        // These buttons all read "Report", so the description is what tells a screen reader which
        // master is meant.
        button->setAccessibleDescription(ui::accessibleCaption(QString::fromUtf8(master.caption)));
        if (free) {
            // List button 36 gives item 2.
            const int item = master.listNumber - kFirstFreeListButton + 1;
            connect(button, &QPushButton::clicked, this, [this, item] { printFreeMasterList(item); });
        } else if (master.listNumber == 26) {
            // The list under 所属小 has a document function of its own and is not described by a
            // MasterList.
            connect(button, &QPushButton::clicked, this, &frmMenuMasuta::printSectionList);
        } else {
            // The other lists are found by button name, 21 as "Command21"; a fixed master added to
            // the table therefore needs its entry in fixedMasterLists.
            const auto it = std::find_if(lists.begin(), lists.end(), [&](const reports::MasterList& list) {
                return list.button == commandName(master.listNumber);
            });
            const reports::MasterList list = *it;
            // The list is captured by value, because the click comes long after this function's
            // locals are gone.
            connect(button, &QPushButton::clicked, this, [this, list] { printList(list); });
        }
    }
}

void frmMenuMasuta::buildOtherControls()
{
    // Back and help come from their own helpers and not from addCommand, so they are filed in
    // m_commands here. The back button fills the free place to the right of 自由5 in the last row.
    m_commands.insert(commandName(20),
                      addBackButton(commandName(20), QStringLiteral("ﾒﾆｭｰへ戻る(&B)"), 5460, 3180, 2055, 975));
    QPushButton* help = addHelpButton(commandName(40), help::kMenu, 1001, 6900, 120);
    m_commands.insert(commandName(40), help);

    auto* note = new QLabel(QStringLiteral("★は必須登録項目"), this);
    ui::fillBackground(note, Qt::white);
    ui::setGeometryTwips(note, 240, 4140, 3615, 255);
    ui::windowLine(note);
}

void frmMenuMasuta::showFreeItemNames()
{
    guarded(this, [&] {
        const QVector<std::optional<QString>> names = masters::freeItemNames(shell::companyConnection());
        for (int i = 0; i < names.size(); ++i) {
            // A Null name ends the loop here, whereas MasterStore::itemName turns it into an empty
            // text. With a Null third name, items 1 and 2 are already relabelled and 3 to 5 keep
            // the table's captions.
            if (!names[i])
                throw db::DbError(QStringLiteral("Null の使い方が不正です。"));
            QPushButton* master = command(commandName(kFirstFreeButton + i));
            QPushButton* list = command(commandName(kFirstFreeListButton + i));
            if (*names[i] == masters::kUnsetItem) {
                master->hide();
                list->hide();
            } else {
                // A button reads "&" as the mark of a shortcut key, so the visible text goes
                // through literalCaption while the accessible name takes the item name as it is.
                master->setText(ui::literalCaption(*names[i]));
                // Has to follow setText, since the fit depends on the caption just set.
                ui::fitCaptionToWidth(master);
                master->setAccessibleName(*names[i]);
                list->setAccessibleDescription(*names[i]);
            }
        }
    });
}

void frmMenuMasuta::printList(const reports::MasterList& list)
{
    // The connection and the company name are fetched inside the callback, when the document is
    // built, and not when the menu is made.
    previewReport(this, [&] {
        return reports::masterListDocument(shell::companyConnection(), list,
                                           shell::panelText(shell::Panel::CompanyNamePanel));
    });
}

// Takes the title from the master's button, so item 2 reads the present text of Command16.
void frmMenuMasuta::printFreeMasterList(int item)
{
    // The list is titled as the menu shows the item.
    printList(reports::freeMasterList(
        item, ui::accessibleCaption(command(commandName(kFirstFreeButton + item - 1))->text())));
}

void frmMenuMasuta::printSectionList()
{
    previewReport(this, [] {
        return reports::sectionListDocument(shell::companyConnection(),
                                            shell::panelText(shell::Panel::CompanyNamePanel));
    });
}

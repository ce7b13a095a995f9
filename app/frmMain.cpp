#include "app/frmMain.h"

#include "app/ShellActions.h"
#include "common/Shell.h"
#include "formkit/FormHelp.h"
#include "formkit/FormNames.h"
#include "formkit/Forms.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Style.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace {

// Designed sizes in twips (outer sizes).
constexpr double kDesignedWidth = 11400;
constexpr double kDesignedHeight = 7350;
constexpr double kWidth = 12000;
constexpr double kHeight = 8600;
constexpr double kMinimumWidth = 11520;
constexpr double kMinimumHeight = 8040;
constexpr double kMenuButtonFromRight = 1380;
constexpr double kPanelMinimum = 1440;

// The system colour of the application workspace.
const QColor kWorkspace(171, 171, 171);

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    ui::setMainWindow(this);
    auto* workspace = new QWidget(this);
    setCentralWidget(workspace);

    // A picture button: the picture with its caption under it.
    m_menuButton = new QToolButton(workspace);
    m_menuButton->setObjectName(QStringLiteral("Command1"));
    m_menuButton->setText(QStringLiteral("MENUの表示"));
    m_menuButton->setAccessibleName(QStringLiteral("MENUの表示"));
    m_menuButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_menuButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    m_menuButton->setIconSize({24, 24});
    m_menuButton->setAutoRaise(false);
    m_menuButton->resize(ui::sizeFromTwips(1155, 855));
    connect(m_menuButton, &QToolButton::clicked, this, &frmMain::showMainMenu);

    buildMenus();
    buildStatusBar();

    // Placed while it still has its designed size, then given its own, kept
    // within the screen: on a small screen (or a large scale) its foot, the
    // status bar, would stand below the screen's edge.
    resize(ui::sizeFromTwips(kDesignedWidth, kDesignedHeight));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(ui::thirdOfFreeSpace(screen->availableGeometry(), size()));
    shell::setMenuButtonEnabled(false);
    setWindowTitle(QStringLiteral("ふくろう帳"));
    resize(ui::sizeFromTwips(kWidth, kHeight));
    setMinimumSize(ui::sizeFromTwips(kMinimumWidth, kMinimumHeight));
    ui::keepOnScreen(this, ui::Fit::MoveAndShrink);
    ui::fillBackground(workspace, kWorkspace);

    auto& state = shell::StatusState::instance();
    connect(&state, &shell::StatusState::panelChanged, this,
            [this](shell::Panel panel, const QString& text) { showPanel(int(panel), text); });
    connect(&state, &shell::StatusState::menuButtonEnabledChanged, m_menuButton, &QWidget::setEnabled);
    m_menuButton->setEnabled(state.menuButtonEnabled());
    for (int panel = 1; panel <= 3; ++panel)
        showPanel(panel, shell::panelText(shell::Panel(panel)));
}

void frmMain::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->menuAction()->setObjectName(QStringLiteral("mnuFile"));
    QAction* open = file->addAction(QStringLiteral("会社指定(&O)..."), this, &frmMain::changeCompany);
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    file->addAction(QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ(&B)..."), this, &frmMain::backup);
    file->addAction(QStringLiteral("最適化(&S)..."), this, &frmMain::compact);
    file->addSeparator();
    file->addAction(QStringLiteral("ふくろう帳の終了(&E)"), this, [] {
        ui::setBusyCursor();
        exitAction();
    });

    QMenu* helpMenu = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    helpMenu->menuAction()->setObjectName(QStringLiteral("mnuHelp"));
    helpMenu->addAction(QStringLiteral("ﾒﾆｭｰ画面ﾄﾋﾟｯｸの検索(&M)..."), this, [] { showFormHelp(help::kMenu); });
    helpMenu->addAction(QStringLiteral("基本事項ﾄﾋﾟｯｸの検索(&J)..."), this, [] { showFormHelp(help::kJin); });
    helpMenu->addAction(QStringLiteral("人事評価ﾄﾋﾟｯｸの検索(&H)..."), this, [] { showFormHelp(help::kHyo); });
    helpMenu->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."), this, &frmMain::showAbout);
}

void frmMain::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(true);
    const char* const names[3] = {"CompanyNamePanel", "ReferenceDatePanel", "CompanyFolderPanel"};
    const char* const roles[3] = {"会社名", "評価入力・調整基準日", "会社フォルダ"};
    const int stretch[3] = {2, 2, 1};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString::fromLatin1(names[i]));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(ui::twipsToPixels(kPanelMinimum));
        ui::describeData(label, QString::fromUtf8(roles[i]));
        bar->addPermanentWidget(label, stretch[i]);
        m_panels[i] = label;
    }
}

QLabel* frmMain::panel(int number) const
{
    return m_panels[number - 1];
}

void frmMain::showPanel(int panel, const QString& text)
{
    ui::showData(m_panels[panel - 1], text);
}

void frmMain::changeCompany()
{
    ui::setBusyCursor();
    if (!closeCompanyForChange())
        return;
    if (openForm(forms::name::frmDBSentaku) == QDialog::Accepted) {
        shell::setMenuButtonEnabled(false);
        showMainMenu();
    }
}

void frmMain::backup()
{
    openForm(forms::name::frmBackup);
}

void frmMain::compact()
{
    openForm(forms::name::frmSaiteki);
}

void frmMain::showAbout()
{
    openForm(forms::name::frmAbout);
}

void frmMain::showMainMenu()
{
    openForm(forms::name::frmMenu000);
}

int frmMain::openForm(const QString& name)
{
    const int result = forms::open(name, this);
    focusNamedControl();
    return result;
}

// Every close request asks first; No keeps the window and the company open.
void frmMain::closeEvent(QCloseEvent* event)
{
    event->ignore();
    exitAction();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    m_menuButton->move(width() - ui::twipsToPixels(kMenuButtonFromRight), 0);
}

// The window manager frames the window only after it is shown: the window is
// kept within the screen once more, frame included, as the frame first
// shows; moves after that are the user's.
void frmMain::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    if (m_framed || frameGeometry() == geometry())
        return;
    m_framed = true;
    ui::keepOnScreen(this, ui::Fit::MoveAndShrink);
}

// The pointer is normal again whenever the window becomes active, that is when
// a modal window over it has closed.
void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ui::restoreCursor();
        if (shell::panelText(shell::Panel::CompanyNamePanel).isEmpty())
            shell::setPanelText(shell::Panel::CompanyNamePanel, shell::kNoCompanyPrompt);
        focusNamedControl();
    }
}

// A window opened from the menu bar, or while "MENUの表示" was disabled,
// gives the keyboard back to the menu bar, which has no name, or to nothing
// (or to the company panel): a screen reader says only the window's title.
// The keyboard goes to "MENUの表示" instead, or, while no company is open,
// to the company panel that says to choose one; so it does when the window
// first becomes active.
void frmMain::focusNamedControl()
{
    QWidget* focus = focusWidget();
    const bool elsewhere = focus && focus != menuBar() && focus != m_panels[0];
    if (elsewhere || menuBar()->activeAction())
        return;
    if (m_menuButton->isEnabled())
        m_menuButton->setFocus(Qt::OtherFocusReason);
    else
        m_panels[0]->setFocus(Qt::OtherFocusReason);
}

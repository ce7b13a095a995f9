#pragma once
// The main window "ふくろう帳": the one modeless window, with the File and Help
// menus, the button "MENUの表示" and the three-panel status bar. Every other
// form opens modally over it.

#include <QMainWindow>

class QLabel;
class QToolButton;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    frmMain();

    QToolButton* menuButton() const { return m_menuButton; }
    QLabel* panel(int number) const; // 1 to 3

    // The File menu's entries.
    void changeCompany();
    void backup();
    void compact();
    // The Help menu's version entry.
    void showAbout();
    // "MENUの表示".
    void showMainMenu();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildStatusBar();
    // Opens the form over the window; the keyboard comes back to a named
    // control of the window.
    int openForm(const QString& name);
    void focusNamedControl();
    void showPanel(int panel, const QString& text);

    QToolButton* m_menuButton;
    QLabel* m_panels[3];
    bool m_framed = false; // kept within the screen with its frame
};

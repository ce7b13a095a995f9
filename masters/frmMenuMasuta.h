#pragma once
// The master menu "マスタメニュー": a button per code master (those of the
// employee category and the five free masters open their forms), a "Report"
// button under each that prints the master's list, back to the main menu and
// help. The free masters' buttons bear the company's item names; an item
// named "未設定" is not in use and its two buttons are hidden.

#include "formkit/MenuForm.h"
#include "reports/MasterListReports.h"

#include <QHash>

class QPushButton;

class frmMenuMasuta : public MenuForm {
    Q_OBJECT
public:
    explicit frmMenuMasuta(QWidget* parent = nullptr);

    // "Command1" ... "Command40"; nullptr for a name the menu has not.
    QPushButton* command(const QString& name) const { return m_commands.value(name); }

    // Prints one master's list in a preview.
    void printList(const reports::MasterList& list);
    void printFreeMasterList(int item);
    void printSectionList();

private:
    void buildMasterButtons();
    void buildReportButtons();
    void buildOtherControls();
    void showFreeItemNames();
    QPushButton* addCommand(int number, const QString& caption, const QColor& colour, double left, double top,
                            double width, double height);

    QHash<QString, QPushButton*> m_commands;
};

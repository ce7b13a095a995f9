#pragma once
// A program folder in a temporary directory with sample companies under its
// Data folder, message boxes answered by a log, and the shell's state (open
// company, status panels, program ending) put back after each test.

#include "common/Shell.h"
#include "tests/support/Application.h"
#include "tests/support/MessageLog.h"
#include "tests/support/QtPrinters.h"
#include "tools/sample/Sample.h"

#include <QDir>
#include <QTemporaryDir>

namespace shelltest {

class ShellFixture : public testsupport::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        shell::setProgramFolder(m_folder.path());
        QDir(m_folder.path()).mkpath(QStringLiteral("Data"));
        QDir(m_folder.path()).mkpath(QStringLiteral("BackupDB"));
        shell::setEndProgramHandler([this] { ++programEnds; });
        resetShell();
    }

    void TearDown() override
    {
        resetShell();
        shell::setEndProgramHandler({});
        shell::setProgramFolder({});
    }

    static void resetShell()
    {
        shell::companyConnection().close();
        shell::setPanelText(shell::Panel::CompanyNamePanel, shell::kNoCompanyPrompt);
        shell::setPanelText(shell::Panel::ReferenceDatePanel, {});
        shell::setPanelText(shell::Panel::CompanyFolderPanel, {});
        shell::setMenuButtonEnabled(false);
    }

    // Writes a small sample company under Data; returns its folder's path.
    QString makeCompany(const QString& key, bool withWageAndBonus = true)
    {
        sample::Options options;
        options.employees = 20;
        options.withWage = withWageAndBonus;
        options.withBonus = withWageAndBonus;
        return sample::makeCompany(shell::dataFolder(), key, options);
    }

    // Writes the small sample company with its history of results, so that
    // the lists of the evaluation forms have rows, and opens it.
    void openCompanyWithHistory(const QString& key)
    {
        sample::Options options;
        options.employees = 20;
        options.withHistory = true;
        sample::makeCompany(shell::dataFolder(), key, options);
        openCompany(key);
    }

    // Opens the company the way the shell does once it is open: connection,
    // panel 3 the folder, panel 1 the company name.
    void openCompany(const QString& key)
    {
        shell::companyConnection().open(db::CompanyFileSet::inFolder(shell::companyFolder(key)));
        shell::setPanelText(shell::Panel::CompanyFolderPanel, key);
        shell::setPanelText(shell::Panel::CompanyNamePanel, QStringLiteral("株式会社") + key);
    }

    QString programFolder() const { return m_folder.path(); }

    testsupport::MessageLog messages;
    int programEnds = 0;

private:
    QTemporaryDir m_folder;
};

} // namespace shelltest

#pragma once
// Records what the program asks the help launcher to open and close,
// instead of starting a viewer, and points the help folder at a temporary
// folder that a test fills with the help files it needs.

#include "platform/ui/HelpLauncher.h"

#include <QList>
#include <QTemporaryDir>

namespace testsupport {

class HelpLog : public ui::help::Viewer {
public:
    HelpLog();
    ~HelpLog() override;

    // Creates an (empty) help file of that name in the help folder.
    void provide(const QString& file);

    bool open(const ui::help::Request& request) override;
    void closeAll() override { ++m_closeAllCount; }

    const QList<ui::help::Request>& opened() const { return m_opened; }
    int closeAllCount() const { return m_closeAllCount; }

private:
    QTemporaryDir m_folder;
    QList<ui::help::Request> m_opened;
    int m_closeAllCount = 0;
};

} // namespace testsupport

#pragma once
// What a user's action opens beside the window it was taken in: each window
// that is shown is closed at once, as a user who closes it would, and
// reports, help pages and spreadsheets are caught instead of opened. What
// opened is recorded by name, in order, with the messages said meanwhile.

#include "platform/report/Preview.h"
#include "tests/support/HelpLog.h"
#include "tests/support/MessageLog.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace everyform {

class WhatOpens : public QObject {
public:
    // `messages` is the log that answers the messages meanwhile.
    explicit WhatOpens(const testsupport::MessageLog& messages);
    ~WhatOpens() override;

    // The windows (by object name), reports (by title, with their count of
    // rows and the first value of the first), help pages and spreadsheets
    // opened since the last call of start(), in order.
    QStringList opened() const;
    // Whether anything opened since start().
    bool openedAny() const { return !opened().isEmpty(); }
    // opened(), then the messages said since start(), one line each.
    QStringList effects() const;
    // Forgets what opened so far.
    void start();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const testsupport::MessageLog& m_messages;
    qsizetype m_messagesBefore = 0;
    QStringList m_opened;
    testsupport::HelpLog m_help;
    qsizetype m_helpBefore = 0;
    report::ScopedPreviewHook m_previews;
};

} // namespace everyform

/*
 * Records what opens by listening in three ways: an event filter on the whole application for
 * modal dialogs, and hooks for report previews and spreadsheets. These add to one list as they
 * happen. Help pages and messages stay in their own logs; start() only notes how long those logs
 * are, and opened() and effects() read on from that mark. Help pages therefore follow the other
 * entries, whatever the real order was.
 */
#include "tests/app/WhatOpens.h"

#include "common/SheetExport.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace everyform {

WhatOpens::WhatOpens(const testsupport::MessageLog& messages)
    : m_messages(messages), m_previews([this](const report::Document& document) {
          const db::SpooledRows& rows = document.rows();
          m_opened << QStringLiteral("report %1, %2 rows from %3")
                          .arg(document.title())
                          .arg(rows.recordCount())
                          .arg(rows.recordCount() > 0 ? rows.value(0, 0).toString() : QString());
      })
{
    sheets::setSheetOpener([this](const QString& path) {
        m_opened << QStringLiteral("sheet ") + path.section(u'/', -1);
        return true;
    });
    qApp->installEventFilter(this);
    start();
}

WhatOpens::~WhatOpens()
{
    qApp->removeEventFilter(this);
    // The opener holds `this`, so it must not stay set once this object is gone.
    sheets::setSheetOpener({});
}

void WhatOpens::start()
{
    m_opened.clear();
    m_messagesBefore = m_messages.count();
    m_helpBefore = m_help.opened().size();
}

QStringList WhatOpens::opened() const
{
    QStringList opened = m_opened;
    for (qsizetype i = m_helpBefore; i < m_help.opened().size(); ++i)
        opened << QStringLiteral("help ") + m_help.opened().at(i).file;
    return opened;
}

QStringList WhatOpens::effects() const
{
    QStringList effects = opened();
    for (qsizetype i = m_messagesBefore; i < m_messages.count(); ++i)
        effects << QStringLiteral("message ") + m_messages.calls().at(i).text;
    return effects;
}

bool WhatOpens::eventFilter(QObject* watched, QEvent* event)
{
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (event->type() == QEvent::Show && dialog && dialog->isModal()) {
        m_opened << dialog->objectName();
        // The zero timer fires only when control is back in the event loop, so the dialog has
        // finished showing before reject() closes it.
        QTimer::singleShot(0, dialog, [window = QPointer<QDialog>(dialog)] {
            if (window)
                window->reject();
        });
    }
    return false;
}

} // namespace everyform

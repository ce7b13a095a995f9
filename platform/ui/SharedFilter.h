#pragma once
// The one instance of an event filter that many widgets install, made when
// the first of them asks for it and owned by the application.

#include <QCoreApplication>
#include <QPointer>

namespace ui {

template <class Filter> Filter* sharedFilter()
{
    static QPointer<Filter> filter;
    if (!filter)
        filter = new Filter(QCoreApplication::instance());
    return filter;
}

} // namespace ui

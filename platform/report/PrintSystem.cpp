#include "platform/report/PrintSystem.h"

#include <dlfcn.h>

namespace report {

namespace {

// The print system's library, loaded by the toolkit's printing, keeps the
// status of the last request for each thread; the program reads it from
// there rather than linking the library, which the program only needs where
// the toolkit already loaded it.
using LastStatus = int (*)();
using LastStatusText = const char* (*)();

// Statuses from here on are the print system's errors (client and server).
constexpr int kFirstErrorStatus = 0x0400;

} // namespace

QString printSystemRefusal(const QString& printer)
{
    void* library = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return QString();
    const auto lastStatus = reinterpret_cast<LastStatus>(::dlsym(library, "cupsLastError"));
    const auto lastStatusText = reinterpret_cast<LastStatusText>(::dlsym(library, "cupsLastErrorString"));
    const int status = lastStatus && lastStatusText ? lastStatus() : 0;
    const char* text = status >= kFirstErrorStatus ? lastStatusText() : nullptr;
    const QString answer = text && *text ? QString::fromUtf8(text) : QStringLiteral("（理由は示されませんでした）");
    ::dlclose(library);
    if (status < kFirstErrorStatus)
        return QString();
    return QStringLiteral("プリンター「%1」に印刷できませんでした。印刷されていません。\n印刷システムの応答: %2")
        .arg(printer, answer);
}

} // namespace report

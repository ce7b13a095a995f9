#pragma once
// A desktop whose language writes numbers with a decimal comma (German,
// French). While a DecimalComma lives, the C library's number format
// (LC_NUMERIC, which the toolkit takes from the desktop at its start) is
// one with "," as the decimal point and "." between thousands. The locale
// is made for the test, so that it needs none installed on the machine.

#include <QByteArray>
#include <QTemporaryDir>

namespace testsupport {

class DecimalComma {
public:
    DecimalComma();
    ~DecimalComma();
    DecimalComma(const DecimalComma&) = delete;
    DecimalComma& operator=(const DecimalComma&) = delete;

    // False where the locale could not be made or set (no localedef).
    bool active() const { return m_active; }

private:
    QTemporaryDir m_folder;
    QByteArray m_wasNumbers;
    QByteArray m_wasPath;
    bool m_hadPath = false;
    bool m_active = false;
};

} // namespace testsupport

#pragma once
// Another copy of the program on the same company, as a second clerk runs
// it: a connection of its own on the company's files, which changes rows
// behind the forms' backs or holds the files locked for a while.

#include "common/Shell.h"
#include "platform/db/Db.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <thread>

namespace shelltest {

class OtherClerk {
public:
    explicit OtherClerk(const QString& company)
    {
        m_conn.open(db::CompanyFileSet::inFolder(shell::companyFolder(company)));
    }
    explicit OtherClerk(const db::CompanyFileSet& files) { m_conn.open(files); }
    ~OtherClerk() { waitForTheWrite(); }
    OtherClerk(const OtherClerk&) = delete;
    OtherClerk& operator=(const OtherClerk&) = delete;

    int execute(const QString& sql, const db::Params& params = {}) { return m_conn.execute(sql, params); }
    // The clerk's own connection, for a store of the program to work on.
    db::CompanyConnection& connection() { return m_conn; }

    // What a program writing the company's files keeps from others: in the
    // middle of writing, every reading and writing of them; as it begins to
    // write, only the writing.
    enum class Lock { ReadingAndWriting, Writing };

    // Holds every file of the company locked, and lets go once the program's
    // thread has run its event loop for `ms` milliseconds: a save on that
    // thread itself would wait for the lock in vain.
    void holdLockedFor(int ms, Lock lock = Lock::ReadingAndWriting)
    {
        m_conn.execute(lock == Lock::Writing ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE"));
        QTimer::singleShot(ms, &m_timerContext, [this] {
            m_conn.commit();
            m_letGo = true;
        });
    }
    bool letGo() const { return m_letGo; }

    // Writes `sql` in a transaction that a thread of its own ends after `ms`
    // milliseconds: a store's call on the test's thread meanwhile meets the
    // file being written, as while another copy of the program saves.
    void writeForAWhile(const QString& sql, int ms = 300)
    {
        m_conn.begin();
        m_conn.execute(sql);
        m_writer = std::thread([this, ms] {
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            m_conn.commit();
        });
    }
    void waitForTheWrite()
    {
        if (m_writer.joinable())
            m_writer.join();
    }

private:
    db::CompanyConnection m_conn;
    QObject m_timerContext; // the letting go is dropped with the clerk
    bool m_letGo = false;
    std::thread m_writer;
};

} // namespace shelltest

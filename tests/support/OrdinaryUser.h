#pragma once
// A test acting as an ordinary user. The superuser reads and writes any file
// and folder, so a test of what a clerk meets on a folder the clerk may not
// read or write would see nothing when the tests run as the superuser: while
// an OrdinaryUser lives, such a test acts as the user "nobody" (the process's
// effective user and group, on every thread, without the superuser's other
// groups), and the folder where it keeps its files is given to that user
// first. A test run by an ordinary user is left as it is.

#include <QString>

#include <sys/types.h>
#include <vector>

namespace testsupport {

class OrdinaryUser {
public:
    explicit OrdinaryUser(const QString& folder);
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // False where the superuser could not act as that user.
    bool acting() const { return m_acting; }

private:
    bool m_acting = true;
    bool m_changed = false;
    gid_t m_group = 0;
    std::vector<gid_t> m_groups;
};

// While it lives, a test acting as an OrdinaryUser acts as another clerk of
// the same group instead: the user `user`, with the OrdinaryUser's group.
class AnotherClerk {
public:
    explicit AnotherClerk(uid_t user = 1);
    ~AnotherClerk();
    AnotherClerk(const AnotherClerk&) = delete;
    AnotherClerk& operator=(const AnotherClerk&) = delete;

    // False where no OrdinaryUser acts for the superuser.
    bool acting() const { return m_acting; }

private:
    bool m_acting = false;
    uid_t m_clerk = 0;
};

} // namespace testsupport

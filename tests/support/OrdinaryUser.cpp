#include "tests/support/OrdinaryUser.h"

#include <QDirIterator>
#include <QFile>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace testsupport {

namespace {

struct Account {
    uid_t user = 65534;
    gid_t group = 65534;
};

Account nobody()
{
    Account account;
    if (const passwd* entry = ::getpwnam("nobody")) {
        account.user = entry->pw_uid;
        account.group = entry->pw_gid;
    }
    return account;
}

bool giveTo(const QString& path, const Account& account)
{
    return ::lchown(QFile::encodeName(path).constData(), account.user, account.group) == 0;
}

// `folder` and everything below it.
bool giveTreeTo(const QString& folder, const Account& account)
{
    bool given = giveTo(folder, account);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext())
        given = giveTo(entries.next(), account) && given;
    return given;
}

} // namespace

OrdinaryUser::OrdinaryUser(const QString& folder)
{
    if (::geteuid() != 0)
        return;
    const Account account = nobody();
    m_group = ::getegid();
    const int count = ::getgroups(0, nullptr);
    m_groups.resize(count > 0 ? count : 0);
    if (count > 0 && ::getgroups(count, m_groups.data()) != count)
        m_groups.clear();
    // The real user as well as the effective one: a check of access (Qt's
    // isReadable, for one) asks of the real user. The saved user stays the
    // superuser, to come back to. The group first: the user's own change
    // ends the power to make it.
    m_acting = giveTreeTo(folder, account) && ::setgroups(0, nullptr) == 0 &&
               ::setresgid(account.group, account.group, m_group) == 0 &&
               ::setresuid(account.user, account.user, 0) == 0;
    m_changed = true;
}

OrdinaryUser::~OrdinaryUser()
{
    if (!m_changed)
        return;
    // Back to the superuser first, who alone may set the groups again.
    if (::setresuid(0, 0, 0) == 0) {
        ::setresgid(m_group, m_group, m_group);
        ::setgroups(m_groups.size(), m_groups.data());
    }
}

AnotherClerk::AnotherClerk(uid_t user) : m_clerk(::geteuid())
{
    // The superuser is the OrdinaryUser's saved user, and so may come back
    // for a moment to become the other clerk.
    uid_t real = 0;
    uid_t effective = 0;
    uid_t saved = 1;
    if (::getresuid(&real, &effective, &saved) != 0 || saved != 0 || effective == 0)
        return;
    if (::setresuid(0, 0, 0) != 0)
        return;
    m_acting = ::setresuid(user, user, 0) == 0;
    if (!m_acting)
        ::setresuid(m_clerk, m_clerk, 0);
}

AnotherClerk::~AnotherClerk()
{
    if (m_acting && ::setresuid(0, 0, 0) == 0)
        ::setresuid(m_clerk, m_clerk, 0);
}

} // namespace testsupport

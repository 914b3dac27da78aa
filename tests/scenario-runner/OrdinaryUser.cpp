#include "OrdinaryUser.h"

#include <pwd.h>
#include <unistd.h>

OrdinaryUser::OrdinaryUser()
{
    if (::geteuid() != 0)
        return;
    const passwd *nobody = ::getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    // Only the effective ids change, so the saved root id can take them back.
    m_switched = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
    m_ordinary = m_switched;
    if (!m_switched)
        ::setegid(0);
}

OrdinaryUser::~OrdinaryUser()
{
    if (m_switched && ::seteuid(0) == 0)
        ::setegid(0);
}

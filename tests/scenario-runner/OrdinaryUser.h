#pragma once

// While it lives, file-system calls are made with an ordinary user's rights:
// a runner started as root takes the user "nobody" for the time, so folder
// permissions hold as they do for the program's users. Started as another
// user, it changes nothing.
class OrdinaryUser
{
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser &) = delete;
    OrdinaryUser &operator=(const OrdinaryUser &) = delete;

    // False when root could not give up its rights.
    bool isOrdinary() const { return m_ordinary; }

private:
    bool m_switched = false;
    bool m_ordinary = true;
};

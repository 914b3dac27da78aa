#pragma once

#include <QString>

class SingleInstance;

// The steps of a restart that reach outside the program, kept apart so that
// tests record them instead of starting a process or ending the test.
class ProcessControl
{
public:
    virtual ~ProcessControl() = default;

    // Lets go of the single-instance lock, so that the next instance can claim it.
    virtual void releaseInstance() = 0;
    // Starts program with no arguments in workingFolder and does not wait for it.
    virtual void startDetached(const QString &program, const QString &workingFolder) = 0;
    // Stops the message loop: no close events, so no exit question and no
    // exit-time write.
    virtual void exitApplication() = 0;
};

class SystemProcessControl : public ProcessControl
{
public:
    // instance: the lock this process holds; none, and the next instance
    // finds the lock still taken and ends.
    explicit SystemProcessControl(SingleInstance *instance = nullptr)
        : m_instance(instance)
    {}

    void releaseInstance() override;
    void startDetached(const QString &program, const QString &workingFolder) override;
    void exitApplication() override;

private:
    SingleInstance *m_instance;
};

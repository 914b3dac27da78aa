#include "engine/RenameEngine.h"

RenameEngine::RenameEngine(EngineHost &host, FileSystem &fs, const ExtensionRegistry &registry,
                           const Clock &clock, Notifier &notifier, EventPump &pump)
    : m_host(host)
    , m_fs(fs)
    , m_registry(registry)
    , m_clock(clock)
    , m_notifier(notifier)
    , m_pump(pump, clock)
{}

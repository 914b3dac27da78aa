#include "DropRig.h"

#include "engine/NameSplit.h"

#include <QDate>

BenchPanelHost::BenchPanelHost(RenameEngine &engine, const FakeEngineHost &settings,
                               const ExtensionRegistry &registry)
    : m_engine(engine)
    , m_settings(settings)
    , m_registry(registry)
{}

bool BenchPanelHost::ChkExtRootReg(const QString &Ext) const
{
    return ::ChkExtRootReg(m_registry, Ext);
}

bool BenchPanelHost::ReMoveCheck(int slot) const
{
    return ::ReMoveCheck(slotText(slot));
}

bool BenchPanelHost::FileNameTrns1R(int slot, const QString &path, bool TilFlg)
{
    const bool removed = m_engine.FileNameTrns1R(slot, path, TilFlg);
    if (!removed)
        ++missedRemovals;
    return removed;
}

DropRig::DropRig(int copyLimit)
{
    settings.slotEntries[RemoveArea] = QStringLiteral("削除");
    settings.slotEntries[AddArea] = QStringLiteral("yyyymmdd");
    settings.slotSides[AddArea] = QStringLiteral("R");
    settings.separatorR = QStringLiteral("_");
    settings.magnification = copyLimit;
}

QByteArray DropRig::todaysFooter()
{
    return "_" + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

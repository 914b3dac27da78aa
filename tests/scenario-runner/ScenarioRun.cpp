#include "ScenarioRun.h"

#include "DiskTree.h"
#include "FixedClock.h"
#include "OrdinaryUser.h"
#include "RecordingNotifier.h"
#include "ScratchFolder.h"

#include "engine/NameSplit.h"
#include "engine/RenameEngine.h"
#include "platform/EventPump.h"
#include "platform/ExtensionRegistry.h"
#include "platform/RunTime.h"

#include <QFile>

#include <exception>
#include <memory>
#include <optional>

namespace {

QString boxKind(RecordingNotifier::Kind kind)
{
    switch (kind) {
    case RecordingNotifier::Notice:
        return QStringLiteral("notice");
    case RecordingNotifier::Error:
        return QStringLiteral("error");
    case RecordingNotifier::Question:
        return QStringLiteral("question");
    }
    return QString();
}

QString boxList(const QList<ShownBox> &boxes)
{
    if (boxes.isEmpty())
        return QStringLiteral("    (none)");
    QStringList lines;
    for (const ShownBox &box : boxes)
        lines << QStringLiteral("    %1 %2").arg(box.kind, quoted(box.text));
    return lines.join(QLatin1Char('\n'));
}

// The drop panel's own look at a base before a removal: the name split by the
// registry test alone, then the full sequence-suffix test.
bool dropPanelTilFlg(const QString &path, const ExtensionRegistry &registry)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    const QString base = ChkExtRootReg(registry, ext) ? name.left(name.size() - ext.size()) : name;
    return hasSequenceSuffix(base);
}

QString relativeTo(const QString &root, const QString &path)
{
    return path.startsWith(root + QLatin1Char('/')) ? path.mid(root.size() + 1) : path;
}

} // namespace

QStringList runScenario(const Scenario &scenario)
{
    // Made before the folder, so the folder and all in it belong to that user.
    std::optional<OrdinaryUser> user;
    if (scenario.ordinaryUser && !user.emplace().isOrdinary())
        return {QStringLiteral("cannot take an ordinary user's rights")};
    ScratchFolder dir(QStringLiteral("scenario"));
    if (!dir.isValid())
        return {QStringLiteral("cannot make a temporary folder")};
    const QString root = dir.path();
    QString error;
    if (!DiskTree::build(root, scenario.given, error))
        return {error};

    FaultyFileSystem fs;
    for (const FaultRule &rule : scenario.faults)
        fs.failOn(rule.call, rule.path.isEmpty() ? QString() : root + QLatin1Char('/') + rule.path,
                  rule.once);
    for (const DiskStep &step : scenario.steps) {
        if (step.throughHeldFile) {
            auto held = std::make_shared<QFile>(root + QLatin1Char('/') + step.item.path);
            if (!held->open(QIODevice::Append))
                return {QStringLiteral("cannot hold %1 open").arg(step.item.path)};
            fs.beforeCall(step.before, root + QLatin1Char('/') + step.path,
                          [held, data = step.item.data.toUtf8()] {
                              held->write(data);
                              held->flush();
                          });
            continue;
        }
        fs.beforeCall(step.before, root + QLatin1Char('/') + step.path, [&, step] {
            QString ignored;
            DiskTree::build(root, {step.item}, ignored);
        });
    }
    FakeEngineHost host = scenario.host;
    FixedExtensionRegistry registry(scenario.registered);
    FixedClock clock(scenario.time);
    RecordingNotifier notifier;
    for (bool yes : scenario.answers)
        notifier.answers << (yes ? Notifier::Answer::Yes : Notifier::Answer::No);
    NullEventPump pump;
    RenameEngine engine(host, fs, registry, clock, notifier, pump);
    RunTime::setShortDateFormat(scenario.shortDateFormat);

    QStringList differences;
    QList<ShownBox> shown;
    auto collectBoxes = [&] {
        for (const RecordingNotifier::Shown &box : notifier.shown)
            shown.append({boxKind(box.kind), box.text});
        notifier.shown.clear();
    };
    for (const Operation &op : scenario.operations) {
        const QString path = root + QLatin1Char('/') + op.path;
        try {
            switch (op.kind) {
            case Operation::FileNameTrns1:
                engine.FileNameTrns1(op.slot, path);
                break;
            case Operation::FileNameTrns3:
                engine.FileNameTrns3(op.text, path);
                break;
            case Operation::FileNameTrns2:
                engine.FileNameTrns2(path);
                break;
            case Operation::FileNameTrns1R: {
                const bool tilFlg = op.tilFlg.value_or(dropPanelTilFlg(path, registry));
                const bool rtnFlg = engine.FileNameTrns1R(op.slot, path, tilFlg);
                if (op.expectedRtnFlg && rtnFlg != *op.expectedRtnFlg)
                    differences << QStringLiteral("line %1: RtnFlg %2, expected %3")
                                       .arg(op.line)
                                       .arg(rtnFlg ? "true" : "false",
                                            *op.expectedRtnFlg ? "true" : "false");
                break;
            }
            }
        } catch (const std::exception &e) {
            collectBoxes();
            shown.append({QStringLiteral("exception"), QString::fromUtf8(e.what())});
        }
        collectBoxes();
    }

    differences << DiskTree::compare(scenario.expectedTree, DiskTree::read(root));
    if (shown != scenario.expectedBoxes)
        differences << QStringLiteral("boxes shown:\n%1\n  expected:\n%2")
                           .arg(boxList(shown), boxList(scenario.expectedBoxes));
    QStringList properties;
    for (const QString &path : host.propertyChecks)
        properties << relativeTo(root, path);
    if (properties != scenario.expectedProperties)
        differences << QStringLiteral("property hand-overs: [%1], expected [%2]")
                           .arg(properties.join(QLatin1String(", ")),
                                scenario.expectedProperties.join(QLatin1String(", ")));
    for (const CallCount &calls : scenario.expectedCalls) {
        const int made = fs.count(calls.call, root + QLatin1Char('/') + calls.path);
        if (made != calls.count)
            differences << QStringLiteral("%1 on %2 made %3 times, expected %4")
                               .arg(callName(calls.call), calls.path)
                               .arg(made)
                               .arg(calls.count);
    }
    if (scenario.expectedShortDateFormat
        && RunTime::shortDateFormat() != *scenario.expectedShortDateFormat)
        differences << QStringLiteral("short date format %1, expected %2")
                           .arg(quoted(RunTime::shortDateFormat()),
                                quoted(*scenario.expectedShortDateFormat));
    return differences;
}

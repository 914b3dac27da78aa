#pragma once

#include "FakeEngineHost.h"
#include "FaultyFileSystem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One scenario file read into plain values (the format is told in
// tests/scenarios/README.md). Paths are relative to the scenario's root.
struct DiskItem
{
    enum Kind { File, Folder, Link, Fifo };
    Kind kind;
    QString path;
    QString data;  // a file's content or a link's target text
    int mode = -1; // a file's or folder's permission bits; -1: as made
};

struct FaultRule
{
    FaultyFileSystem::Call call;
    QString path; // empty: every path
    bool once;
};

struct Operation
{
    enum Kind { FileNameTrns1, FileNameTrns3, FileNameTrns1R, FileNameTrns2 };
    Kind kind = FileNameTrns1;
    int line = 0;
    int slot = 0;
    QString text; // the text footer of FileNameTrns3
    QString path;
    std::optional<bool> tilFlg; // FileNameTrns1R: given, or worked out as the drop panel does
    std::optional<bool> expectedRtnFlg;
};

struct ShownBox
{
    QString kind; // notice, error, question, exception
    QString text;
    bool operator==(const ShownBox &other) const
    {
        return kind == other.kind && text == other.text;
    }
};

// Another program's change to the disk, made just before a file-system call.
// With throughHeldFile the item's content is written at the end of the file
// that stood at its path when the run began, through a descriptor held open
// since then, as an editor that keeps its file open writes.
struct DiskStep
{
    FaultyFileSystem::Call before;
    QString path;
    DiskItem item;
    bool throughHeldFile = false;
};

struct CallCount
{
    FaultyFileSystem::Call call;
    QString path;
    int count;
};

struct Scenario
{
    QList<DiskItem> given;
    QList<FaultRule> faults;
    QList<DiskStep> steps;
    bool ordinaryUser = false; // run with an ordinary user's rights, even when started as root

    FakeEngineHost host;
    QDateTime time = QDateTime(QDate(2024, 5, 1), QTime(9, 30, 15));
    QStringList registered;
    QString shortDateFormat = QStringLiteral("yyyy/mm/dd");
    QList<bool> answers;

    QList<Operation> operations;

    QList<DiskItem> expectedTree;
    QList<ShownBox> expectedBoxes;
    QStringList expectedProperties;
    QList<CallCount> expectedCalls;
    std::optional<QString> expectedShortDateFormat;
};

// Reads a scenario file; on a malformed line, error says where and why.
std::optional<Scenario> readScenario(const QString &fileName, QString &error);

// A value written back in the file's own quoting, for difference reports.
QString quoted(const QString &value);

QString callName(FaultyFileSystem::Call call);

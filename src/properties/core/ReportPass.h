#pragma once

#include <QString>
#include <QStringList>

// The fourteen values of a report's description block. Each report starts
// with all of them empty; the readers fill what they find.
struct ReportValues
{
    QString TitleStr;               // title
    QString hyoudaiStr;             // subject
    QString tagStr;                 // tag
    QString bunruikoumokuStr;       // category
    QString commentStr;             // comments
    QString sakuseisyaStr;          // author
    QString zenkaihozonsyaStr;      // last saved by
    QString kaiteibangouStr;        // revision number
    QString versionbangouStr;       // version number
    QString programumeiStr;         // program name
    QString kaisyaStr;              // company
    QString managerStr;             // manager
    QString contentssakuseidateStr; // content creation date
    QString zenkaihozondateStr;     // last save date
};

// The sixteen lines of the description block in the language of langNum.
QStringList descriptionBlock(int langNum, const ReportValues &values);

// What a reader says of a file that is no readable document of its kind at
// all (missing, damaged, a pipe): "ファイルを読み込めません" / "Unable to read the file".
QString unreadableFileText(int langNum);

// The report of one file as its readers see it: the file, the values and
// flags they set and the report's lines to append their own to. Each report
// (a shortcut's target included) has a pass of its own, so a report started
// while another waits cannot spoil the other's values.
class ReportPass
{
public:
    ReportPass(const QString &fileName, int langNum, QStringList &lines)
        : FileName(fileName)
        , LangNum(langNum)
        , m_lines(lines)
    {}

    const QString FileName;
    const int LangNum;

    ReportValues values;
    bool NotDoc = true;     // no document reader took the file: the property sets are read
    bool Found = false;     // a property set was found
    bool Opened = false;    // an office application opened the document
    bool EndReport = false; // a reader ended the report: nothing more is printed for this file
    bool TooLarge = false;  // a document too large to read: the report says it has no properties

    void append(const QString &line) { m_lines.append(line); }
    void appendDescriptionBlock() { m_lines.append(descriptionBlock(LangNum, values)); }

private:
    QStringList &m_lines;
};

// A reader of one kind of file; it fills the pass and may append lines.
class ReportReader
{
public:
    virtual ~ReportReader() = default;
    virtual void read(ReportPass &pass) = 0;
};

// The settings window's text fields take typed entries only: a file dragged
// from a file manager, which offers its URI as plain text too, pastes nothing.
#include "tst_userstep.h"

#include <QMimeData>
#include <QUrl>
#include <QWindow>

// Each row builds a fresh main window, sends one file drag to one field and checks that nothing
// changed.
class TestFieldDrops : public QObject
{
    Q_OBJECT

private slots:
    void fieldsRefuseDroppedFiles_data();
    void fieldsRefuseDroppedFiles();
};

void TestFieldDrops::fieldsRefuseDroppedFiles_data()
{
    // clang-format off
    QTest::addColumn<QString>("field");

    // Rows are named by the control's object name, so a failing row shows which field took the
    // drop.
    for (const char *field : {"Edit1", "FtCmbBx2", "SpFtCmbBx1", "ComboBox1"})
        QTest::newRow(field) << QString::fromLatin1(field);
    // clang-format on
}

void TestFieldDrops::fieldsRefuseDroppedFiles()
{
    QFETCH(QString, field);
    MainWindowFixture fixture;
    auto w = fixture.create();
    QWidget *target = control<>(*w, qPrintable(field));
    UserActions::reach(target, field);
    // The field's text is read from a combo box's current text or else from a line edit, so one
    // check serves both kinds of field.
    const auto textOf = [target] {
        if (auto *combo = qobject_cast<QComboBox *>(target))
            return combo->currentText();
        return qobject_cast<QLineEdit *>(target)->text();
    };
    const QString before = textOf();

    QMimeData files;
    // The space and the '#' make the fully encoded URI differ from the plain path, so a field that
    // pasted the offered text would show something visibly different.
    const QUrl url = QUrl::fromLocalFile(QStringLiteral("/home/user/My report #2.txt"));
    files.setUrls({url});
    // Offering the same file as plain text as well mirrors what a file manager sends.
    files.setText(url.toString(QUrl::FullyEncoded));
    // The point is mapped into window coordinates because every event goes to the window handle,
    // and Qt routes it from there to the widget under the point.
    const QPoint onField = target->mapTo(w.get(), UserActions::clickPoint(target));
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(onField, offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->windowHandle(), &enter);
    QDragMoveEvent move(onField, offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->windowHandle(), &move);
    QDropEvent drop(onField, offered, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->windowHandle(), &drop);
    // Lets any handling the drop queued run before the checks.
    QCoreApplication::processEvents();

    QVERIFY(!drop.isAccepted());
    QCOMPARE(textOf(), before);
    // Button18 is the Add button, which the footer list tests show enabled only while Edit1 holds
    // text, so its staying disabled is a second sign that nothing was pasted.
    QVERIFY(!control<>(*w, "Button18")->isEnabled());
}

QTEST_MAIN(TestFieldDrops)
#include "tst_fielddrops.moc"

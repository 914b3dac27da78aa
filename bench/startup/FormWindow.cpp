// The settings window's form and nothing else: built from the same form file
// with its icons and shown, with no settings read and no behaviour bound.

#include "ui_QorvFMain.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(vantiro);
    QMainWindow window;
    Ui::TFrmQorvMain ui;
    ui.setupUi(&window);
    window.show();
    return app.exec();
}

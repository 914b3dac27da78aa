// The least a Qt Widgets program does to show a window like the settings
// window: the same title, and a label in the same font.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ファイル名／ヴェルモラ"));
    auto *label = new QLabel(QStringLiteral("フッター"), &window);
    label->setFont(QFont(QStringLiteral("Meiryo UI"), 9));
    window.setCentralWidget(label);
    window.show();
    return app.exec();
}

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication aplikace(argc, argv);
    aplikace.setApplicationName("Tarvolin");
    QMainWindow okno;
    okno.setWindowTitle("Tarvolin");
    okno.show();
    return aplikace.exec();
}

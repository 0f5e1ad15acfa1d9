// The baseline of the startup benchmark: the plainest Qt window there is, one
// label, built with the same compiler, flags and Qt as the program.
#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QLabel label("Zelqua");
    label.show();
    return QApplication::exec();
}

// The third program of the startup benchmark: the bare window's label showing
// the window's Chinese texts in the Ming face that they resolve to. What it
// costs over the bare window is the face's own share of zelqua's start-up.
#include <QApplication>
#include <QFont>
#include <QLabel>

int main(int argc, char* argv[]) {
    const QApplication application(argc, argv);
    QLabel label(
        QStringLiteral("说明：\n"
                       "1.录入的年份只能是-2147483647至2147483647之间的整数。\n"
                       "2.录入负的年份表示是公元前的年份。\n"
                       "查询年份：查询结果：查询退出"));
    QFont ming(QStringLiteral("AR PL UMing CN"));
    ming.setPixelSize(13);
    label.setFont(ming);
    label.show();
    return QApplication::exec();
}

// The program entry: initialise the application, create Form1 as
// the main window, show it and run the message loop until it closes.

#include "Unit1.h"
#include "application.h"

int main(int argc, char* argv[]) {
    zelqua::PreferXwaylandInWaylandSession();
    zelqua::Application application(argc, argv);
    zelqua::TForm1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    form1.show();
    return QApplication::exec();
}

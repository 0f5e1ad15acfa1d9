// The program entry: initialise the application, create Form1 as
// the main window, show it and run the message loop until it closes.

#include <optional>

#include "Unit1.h"
#include "application.h"
#include "wayland_frames.h"
#include "window_frame.h"

int main(int argc, char* argv[]) {
    zelqua::PreferXwaylandInWaylandSession();
    zelqua::Application application(argc, argv);
    zelqua::TForm1 form1;
    QApplication::setWindowIcon(form1.windowIcon());
    std::optional<zelqua::WindowFrame> frame;
    if (zelqua::NeedsFrameOfItsOwn()) {
        frame.emplace(form1);
    }
    form1.window()->show();
    return QApplication::exec();
}

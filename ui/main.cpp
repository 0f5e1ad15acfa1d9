// The program entry: initialise the application, create Form1 as
// the main window, show it and run the message loop until it closes.

#include <QMessageBox>

#include <optional>

#include "Unit1.h"
#include "application.h"
#include "error_report.h"
#include "font_configuration.h"
#include "wayland_frames.h"
#include "window_frame.h"

int main(int argc, char* argv[]) {
    zelqua::PreferXwaylandInWaylandSession();
    zelqua::TurnOffQtWaylandFrames();
    zelqua::LoadFontConfigurationInBackground();
    zelqua::Application application(argc, argv);
    zelqua::TForm1 form1;
    std::optional<zelqua::WindowFrame> frame;
    if (zelqua::NeedsFrameOfItsOwn()) {
        frame.emplace(form1);
        zelqua::SetErrorBoxPresenter([](QMessageBox& box) { zelqua::ExecInFrame(box); });
    }
    form1.window()->show();
    return QApplication::exec();
}

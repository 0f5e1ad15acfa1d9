// The program entry: answer --help or --version, or initialise the
// application, create Form1 as the main window, show it and run the message
// loop until it closes.

#include <QMessageBox>

#include <optional>

#include "Unit1.h"
#include "application.h"
#include "command_line.h"
#include "desktop/wayland.h"
#include "desktop/window_frame.h"
#include "error_report.h"

namespace {

// Shows Form1, in a frame of the program's own where the desktop draws none,
// and runs the message loop until it closes; returns the loop's exit code.
int RunForm1() {
    zelqua::qt::TForm1 form1;
    std::optional<zelqua::desktop::WindowFrame> frame;
    if (zelqua::desktop::NeedsFrameOfItsOwn()) {
        frame.emplace(form1);
        zelqua::SetErrorBoxPresenter([](QMessageBox& box) { zelqua::desktop::ExecInFrame(box); });
    }
    form1.window()->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    if (const std::optional<int> answered = zelqua::AnswerOnTerminal(argc, argv)) {
        return *answered;
    }
    zelqua::desktop::PreferXwaylandInWaylandSession();
    zelqua::desktop::TurnOffQtWaylandFrames();
    zelqua::Application application(argc, argv);
    const int code = RunForm1();
    zelqua::desktop::EndBeforeQtWaylandTeardown(code);
    return code;
}

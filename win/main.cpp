// The program entry: initialise the application, create Form1 as the main
// window, show it and run the message loop until it closes.

#include <windows.h>

#include <commctrl.h>

#include "Unit1.h"
#include "error_report.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int showCommand) {
    // The manifest asks for version 6 of the common controls; they take the
    // visual styles once the library is initialised.
    const INITCOMMONCONTROLSEX commonControls{sizeof commonControls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&commonControls);

    int exitCode = 1;
    zelqua::win::RunHandler(nullptr, [&] {
        zelqua::win::TForm1 form1(instance);
        ShowWindow(form1.Handle(), showCommand);
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (!form1.HandleDialogKey(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
        exitCode = static_cast<int>(message.wParam);
    });
    return exitCode;
}

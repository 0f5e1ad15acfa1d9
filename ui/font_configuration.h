#pragma once

namespace zelqua {

// The first time fontconfig is asked anything, it reads its configuration files
// and the caches of every installed face: about a third of what the program
// does before the window's first paint. Qt asks only once it has connected to
// the display, which needs none of that. This has a thread of idle priority
// read them in the meantime, on another processor that would otherwise wait,
// so that Qt finds them read. The program waits for the thread only briefly (see
// AddWineTahomaWhereMissing): a thread that the scheduler holds back while the
// machine is busy must not hold the program back too. Should it not have
// finished by then, fontconfig reads them for the caller as it would without
// it, and drops the copy that comes second. To be called before the
// application object is made.
void LoadFontConfigurationInBackground();

// Adds Wine's Tahoma-compatible sans where the system has no Tahoma of its
// own: fonts-wine keeps it in a folder that fontconfig does not index. As the
// program's first question to fontconfig, it first gives the thread above a few
// milliseconds to finish. To be called before Qt's font database lists the
// faces.
void AddWineTahomaWhereMissing();

}  // namespace zelqua

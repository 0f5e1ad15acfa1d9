#pragma once

#include <thread>

namespace zelqua {

// The first time fontconfig is asked anything, it reads its configuration files
// and the caches of every installed face: about a third of what the program
// does before the window's first paint. Qt asks only once it has connected to
// the display, which takes none of that. Made before the application object,
// this reads them on a second thread in the meantime, so that on a machine
// with a core to spare the two overlap, and adds Wine's Tahoma there too where
// the system has no Tahoma of its own. The application object waits for it
// before Qt's font database lists the faces.
class FontConfigurationLoad {
  public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();

    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad(FontConfigurationLoad&&) = delete;
    FontConfigurationLoad& operator=(FontConfigurationLoad&&) = delete;

    // Returns once the faces are all known to fontconfig. fontconfig may be
    // called from any thread, but a second caller while the first still reads
    // would read it all again rather than wait.
    void Wait();

  private:
    std::thread thread_;
};

}  // namespace zelqua

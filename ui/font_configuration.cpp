#include "font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

namespace zelqua {

namespace {

// Wine's Tahoma-compatible sans: fonts-wine keeps it in a folder that
// fontconfig does not index.
constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahoma = "Tahoma";

// Only a face of that very family counts: a fontconfig alias that merely
// stands in for it does not.
bool HasFamily(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, properties);
    const bool found = faces != nullptr && faces->nfont > 0;
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

// Nothing waits for this thread until Qt has connected to the display, and
// that connection is a run of short turns between the program and the X
// server. As batch work the thread does not take a processor from either of
// them when they wake, and it still gets its full share, so the program never
// waits on a thread that the scheduler holds back.
void RunAsBatchWork() {
    const sched_param unchanged{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &unchanged);
}

// fontconfig's application faces are listed with the installed ones, so Qt
// finds Wine's Tahoma as it would an installed Tahoma, with nothing to add
// after its font database is filled.
void LoadFontConfiguration() {
    RunAsBatchWork();
    FcInit();
    if (!HasFamily(kTahoma)) {
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kWineTahoma));
    }
}

}  // namespace

FontConfigurationLoad::FontConfigurationLoad() : thread_(LoadFontConfiguration) {}

FontConfigurationLoad::~FontConfigurationLoad() { Wait(); }

void FontConfigurationLoad::Wait() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

}  // namespace zelqua

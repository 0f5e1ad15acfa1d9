#include "font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <system_error>
#include <thread>

namespace zelqua {

namespace {

constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahoma = "Tahoma";

// Only a face of that very family counts: a fontconfig alias that merely
// stands in for it does not.
bool HasFamily(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): fontconfig's own string type.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): fontconfig's own interface.
    FcObjectSet* properties = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* faces = FcFontList(nullptr, pattern, properties);
    const bool found = faces != nullptr && faces->nfont > 0;
    FcFontSetDestroy(faces);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    return found;
}

// An idle thread gives way the moment the program or the display server wants
// its processor.
void RunOnlyWhenIdle() {
    const sched_param unchanged{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &unchanged);
}

}  // namespace

void LoadFontConfigurationInBackground() {
    try {
        std::thread([] {
            RunOnlyWhenIdle();
            FcInit();
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread to spare, fontconfig reads it all when Qt first asks.
    }
}

// fontconfig's application faces are listed with the installed ones, so Qt
// finds Wine's Tahoma as it would an installed Tahoma.
void AddWineTahomaWhereMissing() {
    if (!HasFamily(kTahoma)) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): fontconfig's strings.
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kWineTahoma));
    }
}

}  // namespace zelqua

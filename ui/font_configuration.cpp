#include "font_configuration.h"

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <chrono>
#include <future>
#include <system_error>
#include <thread>

namespace zelqua {

namespace {

constexpr const char* kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kTahoma = "Tahoma";

// About twice what the reading takes on an idle machine. A thread that has not
// finished by then is being held back by a busy machine, and the program reads
// for itself rather than wait on it any longer.
constexpr std::chrono::milliseconds kPatience{10};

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

// The program's replies from the display server wake it on its own processor
// at once, rather than after the thread has been put aside there. Where the
// program may use that processor alone, the thread shares it.
void KeepOffProcessor(int processor) {
    cpu_set_t allowed;
    if (processor < 0 || sched_getaffinity(0, sizeof allowed, &allowed) != 0) {
        return;
    }
    CPU_CLR(processor, &allowed);
    if (CPU_COUNT(&allowed) > 0) {
        pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
    }
}

// Ready once the thread has read the configuration, or once it is clear that
// no thread will.
std::future<void>& ConfigurationRead() {
    static std::future<void> read;
    return read;
}

// Whatever the thread has still to read takes less time than reading it all
// again.
void AwaitConfigurationRead() {
    if (ConfigurationRead().valid()) {
        ConfigurationRead().wait_for(kPatience);
    }
}

}  // namespace

void LoadFontConfigurationInBackground() {
    const int programProcessor = sched_getcpu();
    std::promise<void> read;
    ConfigurationRead() = read.get_future();
    try {
        std::thread([read = std::move(read), programProcessor]() mutable {
            KeepOffProcessor(programProcessor);
            RunOnlyWhenIdle();
            FcInit();
            read.set_value();
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread to spare, the promise is broken at once and
        // fontconfig reads it all when first asked.
    }
}

// fontconfig's application faces are listed with the installed ones, so Qt
// finds Wine's Tahoma as it would an installed Tahoma.
void AddWineTahomaWhereMissing() {
    AwaitConfigurationRead();
    if (!HasFamily(kTahoma)) {
        // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): fontconfig's strings.
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(kWineTahoma));
    }
}

}  // namespace zelqua

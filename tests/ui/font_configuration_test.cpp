// The program reads fontconfig's configuration on an idle thread, which it
// waits for only briefly. Whatever the thread has got to when the program first
// asks fontconfig itself, or when the program ends, the answers are those of a
// program without the thread. Each case runs in a process of its own, since
// fontconfig reads its configuration once per process.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>

#include "font_configuration.h"

// Nothing here tears fontconfig down as Qt does when the window's program
// ends, and fontconfig keeps much of what it reads behind offsets rather than
// pointers, which the leak checker cannot follow: under the sanitizers it
// would report whatever the thread had read by the end. The window's own runs
// under the sanitizers check for leaks with Qt tearing fontconfig down.
extern "C" int __lsan_is_turned_off() { return 1; }  // NOLINT: the sanitizer's hook

namespace {

// Whether fontconfig lists a face of the family under that very name.
bool Lists(const char* family) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): fontconfig's own string type.
    FcPattern* name = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcFontSet* faces = FcFontList(nullptr, name, nullptr);
    FcPatternDestroy(name);
    const bool listed = faces != nullptr && faces->nfont > 0;
    FcFontSetDestroy(faces);
    return listed;
}

// Asks straight away, without waiting, mostly while the thread is still
// reading, as the program does once it has waited long enough: the program and
// the thread each read a configuration and one copy is dropped.
void AskAtOnce() {
    zelqua::LoadFontConfigurationInBackground();
    const bool ming = Lists("AR PL UMing CN");
    zelqua::AddWineTahomaWhereMissing();
    std::exit(ming && Lists("Tahoma") ? 0 : 1);
}

// Waits for the thread, as the program does when the machine lets it finish.
void AskAfterWaiting() {
    zelqua::LoadFontConfigurationInBackground();
    zelqua::AddWineTahomaWhereMissing();
    std::exit(Lists("Tahoma") && Lists("AR PL UMing CN") ? 0 : 1);
}

// Where the program may use one processor alone, the thread has no other to
// keep to and reads on the program's, while the program waits.
void AskAfterWaitingOnOneProcessor() {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    if (sched_setaffinity(0, sizeof one, &one) != 0) {
        std::exit(2);
    }
    AskAfterWaiting();
}

void EndAtOnce() {
    zelqua::LoadFontConfigurationInBackground();
    std::exit(0);
}

constexpr int kRounds = 20;

// Each round is a fresh process, whose thread has got somewhere else when the
// case asks or ends; every one must end with the answers right.
void ExpectExitCodeZeroInEveryRound(void (*scenario)()) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int round = 0; round < kRounds; ++round) {
        EXPECT_EXIT(scenario(), testing::ExitedWithCode(0), "") << "round " << round;
    }
}

TEST(FontConfigurationTest, FacesAreThereWhenAskedWhileTheThreadReads) {
    ExpectExitCodeZeroInEveryRound(&AskAtOnce);
}

TEST(FontConfigurationTest, FacesAreThereWhenAskedAfterWaitingForTheThread) {
    ExpectExitCodeZeroInEveryRound(&AskAfterWaiting);
}

TEST(FontConfigurationTest, FacesAreThereWhenTheThreadSharesTheProgramsOnlyProcessor) {
    ExpectExitCodeZeroInEveryRound(&AskAfterWaitingOnOneProcessor);
}

TEST(FontConfigurationTest, ProgramEndsCleanlyWhileTheThreadReads) {
    ExpectExitCodeZeroInEveryRound(&EndAtOnce);
}

}  // namespace

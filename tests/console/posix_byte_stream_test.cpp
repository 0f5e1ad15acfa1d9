// A signal that interrupts a read or a write that is waiting, with a handler
// installed without SA_RESTART as a library or a shell may leave it, makes the
// system call fail with EINTR: the streams go on as if nothing happened.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "byte_stream.h"

namespace {

using zelqua::console::OpenFile;
using zelqua::console::OpenResult;
using zelqua::console::ReadResult;
using zelqua::console::StandardOutput;

std::atomic<int> interruptions{0};

void CountInterruption(int /*signal*/) { ++interruptions; }

// The thread's state letter from /proc: 'S' while it waits in a system call.
char StateOf(pid_t thread) {
    std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = all.rfind(')');
    return close == std::string::npos || close + 2 >= all.size() ? '?' : all[close + 2];
}

// Interrupts `thread` once it has started waiting, after `started` was set
// just before its system call, and then calls `unblock`.
class Interrupter {
  public:
    template <typename Unblock>
    Interrupter(pthread_t thread, pid_t id, const std::atomic<bool>& started, Unblock unblock)
        : helper_([thread, id, &started, unblock] {
              while (!started || StateOf(id) != 'S') {
                  std::this_thread::yield();
              }
              const int before = interruptions;
              pthread_kill(thread, SIGUSR1);
              while (interruptions == before) {
                  std::this_thread::yield();
              }
              unblock();
          }) {}
    Interrupter(const Interrupter&) = delete;
    Interrupter& operator=(const Interrupter&) = delete;
    Interrupter(Interrupter&&) = delete;
    Interrupter& operator=(Interrupter&&) = delete;
    ~Interrupter() { helper_.join(); }

  private:
    std::thread helper_;
};

class InterruptedCall : public testing::Test {
  protected:
    void SetUp() override {
        struct sigaction action = {};
        action.sa_handler = CountInterruption;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: the waiting call fails with EINTR
        ASSERT_EQ(sigaction(SIGUSR1, &action, &previous_), 0);
        ASSERT_EQ(pipe(pipe_), 0);
    }
    void TearDown() override {
        sigaction(SIGUSR1, &previous_, nullptr);
        close(pipe_[0]);
        close(pipe_[1]);
    }

    int pipe_[2] = {-1, -1};
    struct sigaction previous_ = {};
};

TEST_F(InterruptedCall, ReadGoesOnWaiting) {
    const OpenResult opened = OpenFile("/proc/self/fd/" + std::to_string(pipe_[0]));
    ASSERT_FALSE(opened.error) << opened.error.message();
    std::atomic<bool> started{false};
    char buffer[16] = {};
    ReadResult read;
    {
        const int writer = pipe_[1];
        const Interrupter interrupter(pthread_self(), static_cast<pid_t>(syscall(SYS_gettid)),
                                      started,
                                      [writer] { EXPECT_EQ(write(writer, "2000\n", 5), 5); });
        started = true;
        read = opened.source->Read(buffer);
    }
    EXPECT_FALSE(read.error) << read.error.message();
    EXPECT_EQ(std::string(buffer, read.size), "2000\n");
    EXPECT_GE(interruptions, 1);
}

TEST_F(InterruptedCall, WriteGoesOnWaiting) {
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    ASSERT_GE(savedOutput, 0);
    ASSERT_EQ(dup2(pipe_[1], STDOUT_FILENO), STDOUT_FILENO);
    // Made before the pipe is filled, since making it may widen the pipe.
    zelqua::console::ByteSink& output = StandardOutput();
    // A full pipe: the next write waits for a reader.
    ASSERT_EQ(fcntl(pipe_[1], F_SETFL, O_NONBLOCK), 0);
    std::size_t filled = 0;
    const std::string filler(4096, '.');
    for (ssize_t count = 0; (count = write(pipe_[1], filler.data(), filler.size())) > 0;) {
        filled += static_cast<std::size_t>(count);
    }
    ASSERT_EQ(errno, EAGAIN);
    ASSERT_EQ(fcntl(pipe_[1], F_SETFL, 0), 0);

    std::atomic<bool> started{false};
    std::error_code error;
    std::string drained;
    {
        const int reader = pipe_[0];
        const Interrupter interrupter(
            pthread_self(), static_cast<pid_t>(syscall(SYS_gettid)), started,
            [reader, filled, &drained] {
                char chunk[65536];
                while (drained.size() < filled + 5) {
                    const ssize_t count = read(reader, chunk, sizeof chunk);
                    if (count <= 0) {
                        break;
                    }
                    drained.append(chunk, static_cast<std::size_t>(count));
                }
            });
        started = true;
        error = output.Write(std::string_view("2000\n"));
    }
    dup2(savedOutput, STDOUT_FILENO);
    close(savedOutput);
    EXPECT_FALSE(error) << error.message();
    EXPECT_EQ(drained.size(), filled + 5);
    EXPECT_TRUE(drained.ends_with(".2000\n"));
    EXPECT_GE(interruptions, 1);
}

}  // namespace

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>

#include "byte_stream.h"

namespace zelqua::console {

namespace {

std::error_code LastError() { return {errno, std::system_category()}; }

// A pipe between the processes of a pipeline holds 64 KiB by default, so that
// a fast filter hands over to its neighbours every few thousand lines, and on
// a busy machine each hand-over may wait for a time slice. A wider pipe, where
// the system allows one, cuts those waits more than tenfold. Anything but a
// pipe, or a system that refuses, keeps what it has.
int Widened(int fd) {
#ifdef F_SETPIPE_SZ
    constexpr int kPipeSize = 1 << 20;
    static_cast<void>(fcntl(fd, F_SETPIPE_SZ, kPipeSize));
#endif
    return fd;
}

class FileDescriptorSource : public ByteSource {
  public:
    FileDescriptorSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~FileDescriptorSource() override {
        if (owned_) {
            close(fd_);
        }
    }

    ReadResult Read(std::span<char> into) override {
        for (;;) {
            const ssize_t count = read(fd_, into.data(), into.size());
            if (count >= 0) {
                return {static_cast<std::size_t>(count), {}};
            }
            if (errno != EINTR) {
                return {0, LastError()};
            }
        }
    }

    [[nodiscard]] bool HasWaitingInput() const override {
#ifdef __EMSCRIPTEN__
        // Node's file system, which a WebAssembly build reads through, cannot
        // poll: the answers so far are written out before every read instead.
        return false;
#else
        pollfd request{fd_, POLLIN, 0};
        return poll(&request, 1, 0) > 0;
#endif
    }

  private:
    int fd_;
    bool owned_;
};

class FileDescriptorSink : public ByteSink {
  public:
    explicit FileDescriptorSink(int fd) : fd_(fd) {}

    std::error_code Write(std::span<const char> bytes) override {
        while (!bytes.empty()) {
            const ssize_t count = write(fd_, bytes.data(), bytes.size());
            if (count >= 0) {
                bytes = bytes.subspan(static_cast<std::size_t>(count));
            } else if (errno != EINTR) {
                return LastError();
            }
        }
        return {};
    }

  private:
    int fd_;
};

}  // namespace

OpenResult OpenFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {nullptr, LastError()};
    }
    return {std::make_unique<FileDescriptorSource>(fd, true), {}};
}

// The branches of a function's static are its guard's, taken once per run:
// left out of the coverage counts.
ByteSource& StandardInput() {
    static FileDescriptorSource source(Widened(STDIN_FILENO), false);  // GCOVR_EXCL_BR_LINE
    return source;
}

ByteSink& StandardOutput() {
    static FileDescriptorSink sink(Widened(STDOUT_FILENO));  // GCOVR_EXCL_BR_LINE
    return sink;
}

ByteSink& StandardError() {
    static FileDescriptorSink sink(STDERR_FILENO);  // GCOVR_EXCL_BR_LINE
    return sink;
}

#ifdef __EMSCRIPTEN__
// Emscripten takes every character device for a terminal, pipes included:
// node knows what standard output really is.
bool StandardOutputIsTerminal() {
    return EM_ASM_INT({ return require('tty').isatty(1) ? 1 : 0; }) == 1;
}
#else
bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }
#endif

}  // namespace zelqua::console

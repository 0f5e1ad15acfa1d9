#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

#include "byte_stream.h"
#include "windows_text.h"

// Files and pipes are raw bytes here as everywhere: binary mode, so that no
// CR is added before an LF or taken from a CR LF, and the line reader sees the
// same bytes as on any other system. A console is text, though: it is read
// and written as UTF-16, so that Chinese shows and can be typed whatever the
// console's code page, while the program's own text stays UTF-8 throughout.
namespace zelqua::console {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// How many bytes at the end of the text begin a UTF-8 sequence that has not
// arrived whole yet: they wait for the rest rather than show as two halves.
std::size_t UnfinishedUtf8Tail(std::string_view text) {
    const std::size_t lookBack = std::min<std::size_t>(3, text.size());
    for (std::size_t back = 1; back <= lookBack; ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0U) == 0x80U) {
            continue;
        }
        const std::size_t length = byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
        return length > back ? back : 0;
    }
    return 0;
}

class FileDescriptorSource : public ByteSource {
  public:
    FileDescriptorSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~FileDescriptorSource() override {
        if (owned_) {
            _close(fd_);
        }
    }

    ReadResult Read(std::span<char> into) override {
        const unsigned size = static_cast<unsigned>(std::min<std::size_t>(into.size(), 1U << 30));
        const int count = _read(fd_, into.data(), size);
        if (count < 0) {
            return {0, LastError()};
        }
        return {static_cast<std::size_t>(count), {}};
    }

    // A pipe says how much is waiting in it; a file always has its next bytes
    // at hand, and a failed look lets the read report what is wrong.
    [[nodiscard]] bool HasWaitingInput() const override {
        const HANDLE handle = HandleOf(fd_);
        if (GetFileType(handle) != FILE_TYPE_PIPE) {
            return true;
        }
        DWORD waiting = 0;
        return PeekNamedPipe(handle, nullptr, 0, nullptr, &waiting, nullptr) == 0 || waiting > 0;
    }

  private:
    int fd_;
    bool owned_;
};

// Text typed on a console: UTF-16 from ReadConsoleW, handed on as UTF-8. The
// Enter key gives CR LF, a line end like any other, and Ctrl+Z at the start
// of a line ends the input, as everywhere on a Windows console.
class ConsoleSource : public ByteSource {
  public:
    explicit ConsoleSource(HANDLE console) : console_(console) {}

    ReadResult Read(std::span<char> into) override {
        while (pending_.empty()) {
            if (!Refill()) {
                return {0, {}};
            }
        }
        const std::size_t size = std::min(into.size(), pending_.size());
        std::copy_n(pending_.begin(), size, into.begin());
        pending_.erase(0, size);
        return {size, {}};
    }

    // Whatever was typed is handed over whole, so the reader only ever waits
    // for the person at the keyboard.
    [[nodiscard]] bool HasWaitingInput() const override { return !pending_.empty(); }

  private:
    bool Refill() {
        std::array<wchar_t, 4096> units{};
        DWORD count = 0;
        if (ReadConsoleW(console_, units.data(), static_cast<DWORD>(units.size()), &count,
                         nullptr) == 0 ||
            count == 0) {
            return FlushHeldBack();
        }
        std::wstring text = held_ + std::wstring(units.data(), count);
        held_.clear();
        if (atLineStart_ && text.front() == L'\x1A') {
            return FlushHeldBack();
        }
        HoldBackUnfinishedEnd(text);
        atLineStart_ = !text.empty() && text.back() == L'\n';
        pending_ += Utf8(text);
        return true;
    }

    // A high surrogate at the end is the first half of a pair whose second
    // half the next read brings.
    void HoldBackUnfinishedEnd(std::wstring& text) {
        if (!text.empty() && IS_HIGH_SURROGATE(text.back())) {
            held_ = text.back();
            text.pop_back();
        }
    }

    bool FlushHeldBack() {
        if (held_.empty()) {
            return false;
        }
        pending_ += Utf8(held_);
        held_.clear();
        return true;
    }

    HANDLE console_;
    std::string pending_;
    std::wstring held_;
    bool atLineStart_ = true;
};

class FileDescriptorSink : public ByteSink {
  public:
    explicit FileDescriptorSink(int fd) : fd_(fd) {}

    std::error_code Write(std::span<const char> bytes) override {
        while (!bytes.empty()) {
            const unsigned size =
                static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1U << 30));
            const int count = _write(fd_, bytes.data(), size);
            if (count < 0) {
                return LastError();
            }
            bytes = bytes.subspan(static_cast<std::size_t>(count));
        }
        return {};
    }

  private:
    int fd_;
};

// Output to a console, written as UTF-16 with WriteConsoleW: bytes written
// with WriteFile would be read in the console's code page, which on a Chinese
// Windows is 936, not UTF-8.
class ConsoleSink : public ByteSink {
  public:
    explicit ConsoleSink(HANDLE console) : console_(console) {}

    std::error_code Write(std::span<const char> bytes) override {
        held_.append(bytes.data(), bytes.size());
        const std::size_t finished = held_.size() - UnfinishedUtf8Tail(held_);
        const std::wstring text = Wide(std::string_view(held_).substr(0, finished));
        held_.erase(0, finished);
        for (std::size_t written = 0; written < text.size();) {
            const auto chunk =
                static_cast<DWORD>(std::min<std::size_t>(text.size() - written, 1 << 14));
            DWORD count = 0;
            if (WriteConsoleW(console_, text.data() + written, chunk, &count, nullptr) == 0 ||
                count == 0) {
                return {static_cast<int>(GetLastError()), std::system_category()};
            }
            written += count;
        }
        return {};
    }

  private:
    HANDLE console_;
    std::string held_;
};

// A standard stream as a console, or as raw bytes.
std::unique_ptr<ByteSource> SourceFor(int fd) {
    _setmode(fd, _O_BINARY);
    if (const HANDLE handle = HandleOf(fd); IsConsole(handle)) {
        return std::make_unique<ConsoleSource>(handle);
    }
    return std::make_unique<FileDescriptorSource>(fd, false);
}

std::unique_ptr<ByteSink> SinkFor(int fd) {
    _setmode(fd, _O_BINARY);
    if (const HANDLE handle = HandleOf(fd); IsConsole(handle)) {
        return std::make_unique<ConsoleSink>(handle);
    }
    return std::make_unique<FileDescriptorSink>(fd);
}

}  // namespace

OpenResult OpenFile(const std::string& path) {
    const int fd = _open(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        return {nullptr, LastError()};
    }
    return {std::make_unique<FileDescriptorSource>(fd, true), {}};
}

ByteSource& StandardInput() {
    static const std::unique_ptr<ByteSource> source = SourceFor(0);
    return *source;
}

ByteSink& StandardOutput() {
    static const std::unique_ptr<ByteSink> sink = SinkFor(1);
    return *sink;
}

ByteSink& StandardError() {
    static const std::unique_ptr<ByteSink> sink = SinkFor(2);
    return *sink;
}

// Colour is shown by escape sequences, which a console reads only once it is
// asked to.
bool StandardOutputIsTerminal() {
    const HANDLE handle = HandleOf(1);
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0 &&
           SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

}  // namespace zelqua::console

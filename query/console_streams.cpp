#include "console_streams.h"

#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#endif

namespace zelqua {

#ifdef _WIN32
namespace {

std::string ToUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int units = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), units, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::wstring ToUtf16(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int bytes = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0);
    std::wstring utf16(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, utf16.data(), size);
    return utf16;
}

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

// Text typed on a console: UTF-16 from ReadConsoleW, handed on as UTF-8. The
// Enter key gives CR LF, of which only the LF ends the line, and Ctrl+Z at
// the start of a line ends the input, as everywhere on a Windows console.
class ConsoleInput final : public std::streambuf {
  public:
    explicit ConsoleInput(HANDLE console) : console_(console) {}

  protected:
    int_type underflow() override {
        while (gptr() == egptr()) {
            if (!Refill()) {
                return traits_type::eof();
            }
        }
        return traits_type::to_int_type(*gptr());
    }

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
        DropCrBeforeLf(text);
        atLineStart_ = !text.empty() && text.back() == L'\n';
        Hand(ToUtf8(text));
        return true;
    }

    // A CR or a high surrogate at the end may be the first half of a pair
    // whose second half the next read brings.
    void HoldBackUnfinishedEnd(std::wstring& text) {
        if (!text.empty() && (text.back() == L'\r' || IS_HIGH_SURROGATE(text.back()))) {
            held_ = text.back();
            text.pop_back();
        }
    }

    static void DropCrBeforeLf(std::wstring& text) {
        std::size_t at = 0;
        while ((at = text.find(L"\r\n", at)) != std::wstring::npos) {
            text.erase(at, 1);
        }
    }

    bool FlushHeldBack() {
        if (held_.empty()) {
            return false;
        }
        Hand(ToUtf8(held_));
        held_.clear();
        return true;
    }

    void Hand(std::string utf8) {
        buffer_ = std::move(utf8);
        setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
    }

    HANDLE console_;
    std::string buffer_;
    std::wstring held_;
    bool atLineStart_ = true;
};

// Output to a console, written as UTF-16 with WriteConsoleW: bytes written
// with WriteFile would be read in the console's code page, which on a Chinese
// Windows is 936, not UTF-8.
class ConsoleOutput final : public std::streambuf {
  public:
    explicit ConsoleOutput(HANDLE console) : console_(console) {}

  protected:
    int_type overflow(int_type character) override {
        if (!traits_type::eq_int_type(character, traits_type::eof())) {
            pending_.push_back(traits_type::to_char_type(character));
        }
        return pending_.size() < kFlushSize || WriteFinished() ? traits_type::not_eof(character)
                                                               : traits_type::eof();
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        return pending_.size() < kFlushSize || WriteFinished() ? count : 0;
    }

    int sync() override { return WriteFinished() ? 0 : -1; }

  private:
    static constexpr std::size_t kFlushSize = 1 << 16;

    bool WriteFinished() {
        const std::size_t finished = pending_.size() - UnfinishedUtf8Tail(pending_);
        const std::wstring text = ToUtf16(std::string_view(pending_).substr(0, finished));
        pending_.erase(0, finished);
        for (std::size_t written = 0; written < text.size();) {
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(text.size() - written, 1 << 14));
            DWORD count = 0;
            if (WriteConsoleW(console_, text.data() + written, chunk, &count, nullptr) == 0 ||
                count == 0) {
                return false;
            }
            written += count;
        }
        return true;
    }

    HANDLE console_;
    std::string pending_;
};

}  // namespace

ConsoleStreams::ConsoleStreams() {
    // Text mode would turn LF into CR LF on output and swallow the CR of a
    // CR LF on input, where the CR is part of the entry.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    if (HANDLE console = GetStdHandle(STD_INPUT_HANDLE); IsConsole(console)) {
        input_ = std::make_unique<ConsoleInput>(console);
        originalInput_ = std::cin.rdbuf(input_.get());
    }
    if (HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE); IsConsole(console)) {
        output_ = std::make_unique<ConsoleOutput>(console);
        originalOutput_ = std::cout.rdbuf(output_.get());
    }
}
#else
// Elsewhere the standard streams are bytes already, and a terminal takes UTF-8.
ConsoleStreams::ConsoleStreams() = default;
#endif

ConsoleStreams::~ConsoleStreams() {
    if (output_) {
        std::cout.flush();
        std::cout.rdbuf(originalOutput_);
    }
    if (input_) {
        std::cin.rdbuf(originalInput_);
    }
}

}  // namespace zelqua

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>

#include "byte_stream.h"

namespace zelqua::console {

// Splits a source into lines at each LF, and hands each line on as a view into
// its own buffer: a line of any length is read in place, never copied. A CR
// right before the LF belongs to the line end, as Windows writes it; a CR
// anywhere else is part of the line. A UTF-8 byte order mark at the very start
// of the source is no part of the first line.
class LineReader {
  public:
    // Calls onLine with each line, its end left off, until onLine returns false or
    // the source ends; a last line without its LF is a line too. beforeWait is
    // called before any read that would wait for more input, so that what was
    // answered so far can be shown first. Returns the source's read error, or
    // not_enough_memory for a line longer than the memory there is to hold it.
    template <typename OnLine, typename BeforeWait>
    std::error_code ReadLines(ByteSource& source, OnLine onLine, BeforeWait beforeWait);

  private:
    // The buffer comes from malloc, so that it can grow by realloc.
    struct FreeBuffer {
        void operator()(char* buffer) const noexcept { std::free(buffer); }
    };

    [[nodiscard]] std::string_view Bytes(std::size_t from, std::size_t to) const {
        return {buffer_.get() + from, to - from};
    }

    // The line from `begin` to the LF at `lf`, a CR before the LF left off.
    [[nodiscard]] std::string_view LineBefore(std::size_t begin, std::size_t lf) const {
        const bool crBefore = lf > begin && buffer_.get()[lf - 1] == '\r';
        return Bytes(begin, lf - static_cast<std::size_t>(crBefore));
    }

    // Where the first line starts in what has arrived of the source: past a
    // byte order mark, or at 0; nothing while the bytes so far could still be
    // the start of one.
    static std::optional<std::size_t> FirstLineStart(std::string_view arrived);

    // Moves the unfinished line to the front, and grows the buffer when that
    // line fills it, so that the next read has room; false when it cannot grow.
    bool MakeRoom(std::size_t& begin, std::size_t& end);

    std::unique_ptr<char, FreeBuffer> buffer_;
    std::size_t capacity_ = 0;
};

template <typename OnLine, typename BeforeWait>
std::error_code LineReader::ReadLines(ByteSource& source, OnLine onLine, BeforeWait beforeWait) {
    // Bytes before `begin` are answered; those from `begin` to `end` are the
    // unfinished line, already searched for an LF.
    std::size_t begin = 0;
    std::size_t end = 0;
    bool started = false;
    for (;;) {
        if (!source.HasWaitingInput()) {
            beforeWait();
        }
        if (!MakeRoom(begin, end)) {
            return std::make_error_code(std::errc::not_enough_memory);
        }
        const ReadResult read = source.Read({buffer_.get() + end, capacity_ - end});
        if (read.error) {
            return read.error;
        }
        if (read.size == 0) {
            if (end > begin) {
                onLine(Bytes(begin, end));
            }
            return {};
        }
        const std::size_t filled = end + read.size;
        if (!started) {
            const std::optional<std::size_t> start = FirstLineStart(Bytes(0, filled));
            if (!start) {
                end = filled;
                continue;
            }
            begin = *start;
            end = std::max(end, begin);
            started = true;
        }
        for (const char* lf = nullptr; (lf = static_cast<const char*>(std::memchr(
                                            buffer_.get() + end, '\n', filled - end)));) {
            end = static_cast<std::size_t>(lf - buffer_.get());
            if (!onLine(LineBefore(begin, end))) {
                return {};
            }
            begin = ++end;
        }
        end = filled;
    }
}

}  // namespace zelqua::console

#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "byte_stream.h"

namespace zelqua::console {

// Splits a source into lines on LF alone, so that a CR before the LF stays
// part of the line, and hands each line on as a view into its own buffer: a
// line of any length is read in place, never copied.
class LineReader {
  public:
    LineReader();

    // Calls onLine with each line, LF left off, until onLine returns false or
    // the source ends; a last line without its LF is a line too. beforeWait is
    // called before any read that would wait for more input, so that what was
    // answered so far can be shown first. Returns the source's read error.
    template <typename OnLine, typename BeforeWait>
    std::error_code ReadLines(ByteSource& source, OnLine onLine, BeforeWait beforeWait);

  private:
    // The buffer comes from malloc, so that it can grow by realloc.
    struct FreeBuffer {
        // NOLINTNEXTLINE(cppcoreguidelines-no-malloc): the other end of malloc.
        void operator()(char* buffer) const noexcept { std::free(buffer); }
    };

    [[nodiscard]] std::string_view Bytes(std::size_t from, std::size_t to) const {
        return {buffer_.get() + from, to - from};
    }

    // Moves the unfinished line to the front, and grows the buffer when that
    // line fills it, so that the next read has room.
    void MakeRoom(std::size_t& begin, std::size_t& end);

    std::unique_ptr<char, FreeBuffer> buffer_;
    std::size_t capacity_;
};

template <typename OnLine, typename BeforeWait>
std::error_code LineReader::ReadLines(ByteSource& source, OnLine onLine, BeforeWait beforeWait) {
    // Bytes before `begin` are answered; those from `begin` to `end` are the
    // unfinished line, already searched for an LF.
    std::size_t begin = 0;
    std::size_t end = 0;
    for (;;) {
        if (!source.HasWaitingInput()) {
            beforeWait();
        }
        MakeRoom(begin, end);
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
        for (const char* lf = nullptr; (lf = static_cast<const char*>(std::memchr(
                                            buffer_.get() + end, '\n', filled - end)));) {
            end = static_cast<std::size_t>(lf - buffer_.get());
            if (!onLine(Bytes(begin, end))) {
                return {};
            }
            begin = ++end;
        }
        end = filled;
    }
}

}  // namespace zelqua::console

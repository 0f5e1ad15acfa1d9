#include "line_reader.h"

namespace zelqua::console {

namespace {

// As large as the widest pipe, so that one read empties it.
constexpr std::size_t kInitialCapacity = std::size_t{1} << 20;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

std::optional<std::size_t> LineReader::FirstLineStart(std::string_view arrived) {
    if (arrived.starts_with(kByteOrderMark)) {
        return kByteOrderMark.size();
    }
    if (kByteOrderMark.starts_with(arrived)) {
        return std::nullopt;
    }
    return 0;
}

// realloc rather than a container: a container grows by copying into a second
// block, which holds a huge line twice at the peak, while the C library moves
// a block this large by remapping its pages, without copying, and the growth
// beyond the line is never touched and costs no memory. The first read makes
// the buffer, from nothing.
bool LineReader::MakeRoom(std::size_t& begin, std::size_t& end) {
    if (begin > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin, end - begin);
        end -= begin;
        begin = 0;
    }
    if (end < capacity_) {
        return true;
    }
    const std::size_t grown = capacity_ == 0 ? kInitialCapacity : capacity_ * 2;
    char* moved = static_cast<char*>(std::realloc(buffer_.get(), grown));
    if (moved == nullptr) {
        return false;
    }
    static_cast<void>(buffer_.release());
    buffer_.reset(moved);
    capacity_ = grown;
    return true;
}

}  // namespace zelqua::console

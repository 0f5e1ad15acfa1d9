#include "answer_writer.h"

#include <cstring>

#include "year_query.h"

namespace zelqua::console {

namespace {

// As large as the widest pipe: few writes for a large input, and still a
// small share of memory.
constexpr std::size_t kCapacity = std::size_t{1} << 20;

constexpr std::string_view kRedOpening = "red\t";
constexpr std::string_view kBlueOpening = "blue\t";
constexpr std::string_view kClosing = "\n";
constexpr std::string_view kColouredRedOpening = "red\t\x1b[31m";
constexpr std::string_view kColouredBlueOpening = "blue\t\x1b[34m";
constexpr std::string_view kColouredClosing = "\x1b[0m\n";

}  // namespace

AnswerWriter::AnswerWriter(ByteSink& sink, bool colour)
    : sink_(sink),
      redOpening_(colour ? kColouredRedOpening : kRedOpening),
      blueOpening_(colour ? kColouredBlueOpening : kBlueOpening),
      closing_(colour ? kColouredClosing : kClosing),
      buffer_(kCapacity) {}

bool AnswerWriter::Answer(std::string_view entry) {
    const ResultLine line = QueryYearOrBlank(entry);
    if (line.text.empty()) {
        Append("error\t");
        Append(messages::kNotANumberOpening);
        Append(entry);
        Append(messages::kNotANumberClosing);
        Append(kClosing);
    } else {
        Append(line.colour == kBlue ? blueOpening_ : redOpening_, line.text, closing_);
    }
    return !error_;
}

bool AnswerWriter::Flush() {
    if (used_ > 0 && !error_) {
        error_ = sink_.Write({buffer_.data(), used_});
    }
    used_ = 0;
    return !error_;
}

// A piece larger than the buffer, the echo of a huge entry, goes out as it
// is rather than through the buffer.
void AnswerWriter::Append(std::string_view bytes) {
    if (bytes.size() > kCapacity - used_) {
        Flush();
        if (bytes.size() >= kCapacity) {
            if (!error_) {
                error_ = sink_.Write(bytes);
            }
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

// An answer to a year is short and always fits, so it takes one check for
// room instead of three.
void AnswerWriter::Append(std::string_view opening, std::string_view text,
                          std::string_view closing) {
    if (opening.size() + text.size() + closing.size() > kCapacity - used_) {
        Flush();
    }
    char* const out = buffer_.data() + used_;
    std::memcpy(out, opening.data(), opening.size());
    std::memcpy(out + opening.size(), text.data(), text.size());
    std::memcpy(out + opening.size() + text.size(), closing.data(), closing.size());
    used_ += opening.size() + text.size() + closing.size();
}

}  // namespace zelqua::console

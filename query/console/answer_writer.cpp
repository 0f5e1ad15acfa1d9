#include "answer_writer.h"

#include <cstring>
#include <optional>

#include "year_query.h"

namespace zelqua::console {

namespace {

// Several pipe buffers' worth: few writes for a large input, and still a
// small share of memory.
constexpr std::size_t kCapacity = std::size_t{256} << 10;

constexpr std::string_view kRedOn = "\x1b[31m";
constexpr std::string_view kBlueOn = "\x1b[34m";
constexpr std::string_view kColourOff = "\x1b[0m";

}  // namespace

AnswerWriter::AnswerWriter(ByteSink& sink, bool colour)
    : sink_(sink), colour_(colour), buffer_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

bool AnswerWriter::Answer(std::string_view entry) {
    const std::optional<ResultLine> line = QueryYearIfNumber(entry);
    if (!line) {
        Append("error\t");
        Append(messages::kNotANumberOpening);
        Append(entry);
        Append(messages::kNotANumberClosing);
    } else {
        const bool blue = line->colour == kBlue;
        Append(blue ? "blue\t" : "red\t");
        if (colour_) {
            Append(blue ? kBlueOn : kRedOn);
        }
        Append(line->text);
        if (colour_) {
            Append(kColourOff);
        }
    }
    Append("\n");
    return !error_;
}

bool AnswerWriter::Flush() {
    if (used_ > 0 && !error_) {
        error_ = sink_.Write({buffer_.get(), used_});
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
    std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
}

}  // namespace zelqua::console

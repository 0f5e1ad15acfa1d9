#include "answer_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "terminal_text.h"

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

// Every answer's message is one of these.
constexpr std::size_t kLongestMessage =
    std::max({messages::kEmpty.size(), messages::kLoneMinus.size(), messages::kNotInteger.size(),
              messages::kOutOfRange.size(), messages::kYearZero.size(), messages::kLeap.size(),
              messages::kCommon.size()});

// The whole line that answers with this result: the colour's word, a tab,
// the message and an LF, the message coloured when asked.
std::string AnswerText(const ResultLine& result, bool colour) {
    const bool blue = result.colour == kBlue;
    const std::string_view opening = colour ? (blue ? kColouredBlueOpening : kColouredRedOpening)
                                            : (blue ? kBlueOpening : kRedOpening);
    return std::string(opening).append(result.text).append(colour ? kColouredClosing : kClosing);
}

}  // namespace

AnswerWriter::AnswerWriter(ByteSink& sink, bool colour, bool terminal)
    : sink_(sink), terminal_(terminal), buffer_(kCapacity) {
    static_assert(
        kColouredBlueOpening.size() + kLongestMessage + kColouredClosing.size() <= kLineRoom,
        "the longest answer line, coloured, fits the room kept for each");
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string text = AnswerText(LineFor(static_cast<Verdict>(i)), colour);
        AnswerLine& line = lines_.at(i);
        std::copy(text.begin(), text.end(), line.bytes.begin());
        line.size = text.size();
    }
}

bool AnswerWriter::Answer(std::string_view entry) {
    const Verdict verdict = JudgeYear(entry);
    if (verdict == Verdict::kNotANumber) {
        AppendError(entry);
        return !error_;
    }
    if (kLineRoom > kCapacity - used_) {
        Flush();
    }
    const AnswerLine& line = lines_[static_cast<std::size_t>(verdict)];
    std::memcpy(buffer_.data() + used_, line.bytes.data(), kLineRoom);
    used_ += line.size;
    return !error_;
}

bool AnswerWriter::Flush() {
    if (used_ > 0 && !error_) {
        error_ = sink_.Write({buffer_.data(), used_});
    }
    used_ = 0;
    return !error_;
}

void AnswerWriter::AppendError(std::string_view entry) {
    Append("error\t");
    Append(messages::kNotANumberOpening);
    if (terminal_) {
        Append(ShownOnTerminal(entry));
    } else {
        Append(entry);
    }
    Append(messages::kNotANumberClosing);
    Append(kClosing);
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

}  // namespace zelqua::console

#include "line_reader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using zelqua::console::ByteSource;
using zelqua::console::LineReader;
using zelqua::console::ReadResult;

// Hands out its text a few bytes per read, as a pipe fed by a slow writer
// does, and can fail with a read error once the text is used up.
class ChunkedSource : public ByteSource {
  public:
    ChunkedSource(std::string_view text, std::size_t chunk, std::error_code endError = {})
        : text_(text), chunk_(chunk), endError_(endError) {}

    ReadResult Read(std::span<char> into) override {
        const std::size_t size = std::min({chunk_, into.size(), text_.size() - pos_});
        if (size == 0 && endError_) {
            return {0, endError_};
        }
        std::copy_n(text_.data() + pos_, size, into.data());
        pos_ += size;
        return {size, {}};
    }

    // Input counts as waiting only on a chunk boundary that ends a line, so
    // that a test can tell when the reader would wait for more.
    [[nodiscard]] bool HasWaitingInput() const override {
        return pos_ == 0 || text_[pos_ - 1] != '\n';
    }

  private:
    std::string text_;
    std::size_t chunk_;
    std::size_t pos_ = 0;
    std::error_code endError_;
};

struct Reading {
    std::vector<std::string> lines;
    std::error_code error;
};

Reading ReadWithError(ByteSource& source, LineReader& reader) {
    Reading reading;
    reading.error = reader.ReadLines(
        source,
        [&reading](std::string_view line) {
            reading.lines.emplace_back(line);
            return true;
        },
        [] {});
    return reading;
}

std::vector<std::string> ReadAll(ByteSource& source, LineReader& reader) {
    const Reading reading = ReadWithError(source, reader);
    EXPECT_FALSE(reading.error);
    return reading.lines;
}

// Lines longer than the reader's first buffer (1 MiB) make it grow, and a
// line that straddles many reads must come out whole whatever the chunking.
TEST(LineReader, SplitsAtEachLfWhateverTheChunkSize) {
    const std::string longLine = std::string(1500000, '0') + "2000";
    const std::string text = "2000\n\n1900\r\n \t\n" + longLine + "\r\nlast without LF";
    const std::vector<std::string> expected = {"2000", "",       "1900",
                                               " \t",  longLine, "last without LF"};
    for (const std::size_t chunk : {1, 2, 3, 7, 4096, 1 << 20}) {
        ChunkedSource source(text, chunk);
        LineReader reader;
        EXPECT_EQ(ReadAll(source, reader), expected) << "chunk " << chunk;
    }
}

// The reader's first buffer is 1 MiB: a line whose LF is its last byte, a
// last line that fills it exactly, and the lines after one that did, read in
// whole buffers and in small reads.
TEST(LineReader, LosesNoByteAtTheEdgesOfItsBuffer) {
    constexpr std::size_t kBuffer = std::size_t{1} << 20;
    for (const std::size_t size : {kBuffer - 2, kBuffer - 1, kBuffer, kBuffer + 1}) {
        const std::string line(size, '7');
        const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
            {line, {line}},
            {line + "\n", {line}},
            {line + "\n2000", {line, "2000"}},
            {"1\n" + line + "\n2", {"1", line, "2"}},
            {line.substr(2) + "\r\n" + line, {line.substr(2), line}},
        };
        for (const std::size_t chunk : {kBuffer, std::size_t{4096}}) {
            for (const auto& [text, expected] : cases) {
                ChunkedSource source(text, chunk);
                LineReader reader;
                const std::vector<std::string> lines = ReadAll(source, reader);
                EXPECT_TRUE(lines == expected)
                    << "line of " << size << " bytes, " << text.size() << " in all, chunk " << chunk
                    << ": " << lines.size() << " lines";
            }
        }
    }
}

TEST(LineReader, EmptyInputAndAFinalLfGiveNoExtraLine) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {}}, {"\n", {""}}, {"a\n", {"a"}}, {"a\n\n", {"a", ""}}};
    for (const auto& [text, expected] : cases) {
        ChunkedSource source(text, 3);
        LineReader reader;
        EXPECT_EQ(ReadAll(source, reader), expected) << '"' << text << '"';
    }
}

// Text saved on Windows: the CR belongs to the line end only right before the
// LF, and a byte order mark is left out only at the very start of the source,
// however the reads split them.
TEST(LineReader, LeavesOutTheCrOfACrLfAndALeadingByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"2000\r\n1900\r\n", {"2000", "1900"}},
        {"\r\n\r\r\n", {"", "\r"}},
        {"a\rb\n\r", {"a\rb", "\r"}},
        {bom + "2000\r\n", {"2000"}},
        {bom + bom + "1\n" + bom + "2", {bom + "1", bom + "2"}},
        {bom, {}},
        {bom + "\n", {""}},
        {"\xEF\xBB"
         "1\n",
         {"\xEF\xBB"
          "1"}},
        {"\xEF\xBB", {"\xEF\xBB"}},
        {"\n" + bom, {"", bom}},
    };
    for (const std::size_t chunk : {1, 2, 4096}) {
        for (const auto& [text, expected] : cases) {
            ChunkedSource source(text, chunk);
            LineReader reader;
            EXPECT_EQ(ReadAll(source, reader), expected) << '"' << text << "\" chunk " << chunk;
        }
    }
}

// One reader serves every file in turn; nothing of one may leak into the next.
TEST(LineReader, StartsEachSourceAfresh) {
    LineReader reader;
    const std::string firstText = std::string(1200000, '7') + "\nunfinished";
    ChunkedSource first(firstText, 65536);
    ChunkedSource second(
        "\xEF\xBB\xBF"
        "1\n2",
        65536);
    EXPECT_EQ(ReadAll(first, reader).back(), "unfinished");
    EXPECT_EQ(ReadAll(second, reader), (std::vector<std::string>{"1", "2"}));
}

TEST(LineReader, StopsWhenTheLineHandlerSaysSo) {
    ChunkedSource source("1\n2\n3\n", 100);
    LineReader reader;
    int calls = 0;
    const auto stop_after_two = [&calls](std::string_view) { return ++calls < 2; };
    static_cast<void>(reader.ReadLines(source, stop_after_two, [] {}));
    EXPECT_EQ(calls, 2);
}

TEST(LineReader, ReportsAReadErrorAfterTheLinesBeforeIt) {
    const auto failure = std::make_error_code(std::errc::io_error);
    ChunkedSource source("1\n2\npartial", 3, failure);
    LineReader reader;
    const Reading reading = ReadWithError(source, reader);
    EXPECT_EQ(reading.error, failure);
    EXPECT_EQ(reading.lines, (std::vector<std::string>{"1", "2"}));
}

// Answers must be shown before the reader waits, or a person typing one year
// at a time would never see them.
TEST(LineReader, CallsBeforeWaitOnlyWhenNoInputIsWaiting) {
    ChunkedSource source("1\n2\n3", 2);
    LineReader reader;
    std::string events;
    static_cast<void>(reader.ReadLines(
        source,
        [&events](std::string_view line) {
            events += line;
            return true;
        },
        [&events] { events += 'w'; }));
    EXPECT_EQ(events, "1w2w3");
}

}  // namespace

#include "answer_writer.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using zelqua::console::AnswerWriter;
using zelqua::console::ByteSink;

// The size of the writer's buffer: every write it makes from the buffer is at
// most this long.
constexpr std::size_t kBuffer = std::size_t{1} << 20;

constexpr std::string_view kLeap = "blue\t你录入的年份是闰年！\n";
constexpr std::string_view kErrorOpening = "error\t'";
constexpr std::string_view kErrorClosing = "' is not a valid floating point value\n";

// Keeps every write apart; from the `failFrom`th write on (counted from 0),
// each write fails.
class RecordingSink : public ByteSink {
  public:
    explicit RecordingSink(std::size_t failFrom = SIZE_MAX) : failFrom_(failFrom) {}

    std::error_code Write(std::span<const char> bytes) override {
        if (attempts_++ >= failFrom_) {
            return std::make_error_code(std::errc::no_space_on_device);
        }
        writes.emplace_back(bytes.data(), bytes.size());
        return {};
    }

    [[nodiscard]] std::string All() const {
        std::string all;
        for (const std::string& write : writes) {
            all += write;
        }
        return all;
    }

    std::vector<std::string> writes;
    [[nodiscard]] std::size_t Attempts() const { return attempts_; }

  private:
    std::size_t failFrom_;
    std::size_t attempts_ = 0;
};

// An entry of `size` blanks, which is no number at all: its answer
// echoes it whole.
std::string Entry(std::size_t size) { return std::string(size, ' '); }

std::string ErrorLine(std::string_view entry) {
    return std::string(kErrorOpening).append(entry).append(kErrorClosing);
}

// The error line of exactly `size` bytes.
std::string EntryForLineOf(std::size_t size) {
    return Entry(size - kErrorOpening.size() - kErrorClosing.size());
}

// Whatever the sizes around the buffer's edge, every byte comes out once and
// in order, and no write from the buffer is larger than the buffer.
TEST(AnswerWriter, LosesNoByteAtTheEdgesOfItsBuffer) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        // The buffer exactly full, then one more answer.
        {"exactly full", {EntryForLineOf(kBuffer), "2000"}},
        {"full but one byte", {EntryForLineOf(kBuffer - 1), "2000"}},
        // An answer line needs room for itself at the end of the buffer.
        {"answer into the last bytes", {EntryForLineOf(kBuffer - kLeap.size()), "2000", "2000"}},
        {"answer one byte short of room", {EntryForLineOf(kBuffer - kLeap.size() + 1), "2000"}},
        // A piece smaller than the buffer but larger than what is left of it.
        {"half and more than half", {Entry(kBuffer / 2), Entry(kBuffer / 2 + 7), "2000"}},
        // A piece as large as the buffer, or larger, goes out by itself.
        {"entry as large as the buffer", {"2000", Entry(kBuffer), "2000"}},
        {"entry far larger", {"2000", Entry(3 * kBuffer + 5), "1900"}},
    };
    for (const Case& c : cases) {
        RecordingSink sink;
        AnswerWriter writer(sink, false, false);
        std::string expected;
        for (const std::string& entry : c.entries) {
            EXPECT_TRUE(writer.Answer(entry)) << c.name;
            expected += entry == "2000"   ? std::string(kLeap)
                        : entry == "1900" ? std::string("red\t你录入的年份不是闰年！\n")
                                          : ErrorLine(entry);
        }
        EXPECT_TRUE(writer.Flush()) << c.name;
        EXPECT_EQ(sink.All().size(), expected.size()) << c.name;
        EXPECT_TRUE(sink.All() == expected) << c.name;
    }
}

// Large writes: the first write of a buffer filled exactly is the whole buffer.
TEST(AnswerWriter, WritesABufferFilledExactlyAsOneWrite) {
    RecordingSink sink;
    AnswerWriter writer(sink, false, false);
    EXPECT_TRUE(writer.Answer(EntryForLineOf(kBuffer)));
    EXPECT_TRUE(writer.Answer("2000"));
    EXPECT_TRUE(writer.Flush());
    ASSERT_EQ(sink.writes.size(), 2U);
    EXPECT_EQ(sink.writes[0].size(), kBuffer);
    EXPECT_EQ(sink.writes[1], kLeap);
}

// Once a write has failed there is no use in writing more: nothing else is
// tried, whatever comes, and the error stays.
TEST(AnswerWriter, TriesNoMoreWritesOnceOneFailed) {
    struct Case {
        const char* name;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"answers", {EntryForLineOf(kBuffer), "2000", "2000"}},
        {"error then a huge entry", {EntryForLineOf(kBuffer), " ", Entry(2 * kBuffer)}},
        {"huge entry", {Entry(2 * kBuffer), Entry(2 * kBuffer)}},
    };
    for (const Case& c : cases) {
        RecordingSink sink(0);
        AnswerWriter writer(sink, false, false);
        bool answered = true;
        for (const std::string& entry : c.entries) {
            answered = writer.Answer(entry);
        }
        EXPECT_FALSE(answered) << c.name;
        EXPECT_FALSE(writer.Flush()) << c.name;
        EXPECT_EQ(writer.Error(), std::errc::no_space_on_device) << c.name;
        EXPECT_EQ(sink.Attempts(), 1U) << c.name;
    }
}

}  // namespace

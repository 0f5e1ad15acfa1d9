// Types every year in range as its decimal text and checks QueryYear's answer
// against the rule stated once more here: on the astronomical year (1 BC is
// year 0), from the largest divisor down. Then samples of years written with
// leading zeros to every length up to twenty digits, with blanks and signs.
#include "year_query.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <future>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using zelqua::ResultLine;
namespace messages = zelqua::messages;

constexpr std::int64_t kMaxYear = zelqua::kMaxYear;
constexpr std::size_t kLongestEntry = 20;

bool IsLeapLargestDivisorFirst(std::int64_t year) {
    const std::int64_t astronomical = year < 0 ? year + 1 : year;
    if (astronomical % 172800 == 0) {
        return true;
    }
    if (astronomical % 3200 == 0) {
        return false;
    }
    if (astronomical % 400 == 0) {
        return true;
    }
    if (astronomical % 100 == 0) {
        return false;
    }
    return astronomical % 4 == 0;
}

ResultLine ExpectedLine(std::int64_t year) {
    return IsLeapLargestDivisorFirst(year) ? ResultLine{messages::kLeap, zelqua::kBlue}
                                           : ResultLine{messages::kCommon, zelqua::kRed};
}

const ResultLine kOutOfRange{messages::kOutOfRange, zelqua::kRed};

std::string Describe(const ResultLine& line) {
    return std::string(line.text) + (line.colour == zelqua::kBlue ? " in blue" : " in red");
}

// QueryYear's answer, or the conversion error's message.
std::string Answer(std::string_view entry) {
    try {
        return Describe(zelqua::QueryYear(entry));
    } catch (const zelqua::ConversionError& error) {
        return "conversion error " + error.Message();
    }
}

// What went wrong with one entry, for the report.
std::string Disagreement(std::string_view entry, const std::string& expected) {
    return '"' + std::string(entry) + "\" answered " + Answer(entry) + ", not " + expected;
}

// The decimal text of a magnitude, counted up one at a time like an odometer
// (to_chars on every year would cost as much as the query), with the room for
// a '-' kept in front of it.
class DecimalCounter {
  public:
    explicit DecimalCounter(std::int64_t value) {
        std::array<char, 16> digits{};
        const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
        first_ = End() - (result.ptr - digits.data());
        std::copy(digits.data(), result.ptr, first_);
        first_[-1] = '-';
    }
    // Its view points into its own array.
    DecimalCounter(const DecimalCounter&) = delete;
    DecimalCounter& operator=(const DecimalCounter&) = delete;

    void Increment() {
        char* digit = End() - 1;
        while (digit >= first_ && *digit == '9') {
            *digit-- = '0';
        }
        if (digit < first_) {
            *digit = '1';
            first_ = digit;
            first_[-1] = '-';
        } else {
            ++*digit;
        }
    }

    [[nodiscard]] std::string_view Positive() const { return {first_, Length()}; }
    [[nodiscard]] std::string_view Negative() const { return {first_ - 1, Length() + 1}; }

  private:
    char* End() { return text_.data() + text_.size(); }
    [[nodiscard]] std::size_t Length() const {
        return static_cast<std::size_t>(text_.data() + text_.size() - first_);
    }

    std::array<char, 12> text_{};
    char* first_ = nullptr;
};

// Returns the first disagreement among the years of magnitude first to last,
// positive and negative, or nothing.
std::optional<std::string> SweepMagnitudes(std::int64_t first, std::int64_t last) {
    DecimalCounter counter(first);
    for (std::int64_t magnitude = first;; ++magnitude) {
        for (const std::int64_t year : {magnitude, -magnitude}) {
            const std::string_view entry = year > 0 ? counter.Positive() : counter.Negative();
            const ResultLine expected = ExpectedLine(year);
            try {
                if (zelqua::QueryYear(entry) != expected) {
                    return Disagreement(entry, Describe(expected));
                }
            } catch (const zelqua::ConversionError&) {
                return Disagreement(entry, Describe(expected));
            }
        }
        if (magnitude == last) {
            break;
        }
        counter.Increment();
    }
    // The counter has to have typed the last year as to_chars does.
    if (counter.Positive() != std::to_string(last)) {
        return "the counter reached \"" + std::string(counter.Positive()) + "\", not " +
               std::to_string(last);
    }
    return std::nullopt;
}

TEST(QueryYearExhaustive, AnswersEveryYearTypedInFullByTheRule) {
    // One part for each processor, at least two.
    const std::int64_t parts = std::max(2U, std::thread::hardware_concurrency());
    std::vector<std::future<std::optional<std::string>>> sweeps;
    for (std::int64_t part = 0; part < parts; ++part) {
        const std::int64_t first = 1 + kMaxYear * part / parts;
        const std::int64_t last = kMaxYear * (part + 1) / parts;
        sweeps.push_back(std::async(std::launch::async, SweepMagnitudes, first, last));
    }
    for (auto& sweep : sweeps) {
        const std::optional<std::string> disagreement = sweep.get();
        EXPECT_FALSE(disagreement.has_value()) << disagreement.value_or("");
    }
}

// Years of every length, a thousand of each, spread over the range by a
// generator with a fixed seed so that a failure repeats.
std::vector<std::int64_t> SampleYears() {
    std::vector<std::int64_t> years;
    std::mt19937_64 generator(20261218);
    for (std::int64_t low = 1, high = 9; low <= kMaxYear; low *= 10, high = high * 10 + 9) {
        std::uniform_int_distribution<std::int64_t> within(low, std::min(high, kMaxYear));
        years.push_back(low);
        years.push_back(std::min(high, kMaxYear));
        for (int i = 0; i < 1000; ++i) {
            years.push_back(within(generator));
        }
    }
    return years;
}

std::string ZeroPadded(const std::string& digits, std::size_t length) {
    return std::string(length - digits.size(), '0') + digits;
}

// The same year's text as it may be typed: with a sign, with leading zeros to
// every length up to twenty digits, and with spaces around it, all answered
// alike; with any other blank around it, no number at all.
TEST(QueryYearExhaustive, AnswersSampledYearsHoweverTyped) {
    for (const std::int64_t magnitude : SampleYears()) {
        const std::string digits = std::to_string(magnitude);
        for (std::size_t length = digits.size(); length <= kLongestEntry; ++length) {
            for (const std::int64_t year : {magnitude, -magnitude}) {
                const std::string entry = (year < 0 ? "-" : "") + ZeroPadded(digits, length);
                const std::string expected = Describe(ExpectedLine(year));
                for (const std::string& typed :
                     {entry, " " + entry, entry + "  ", " " + entry + " "}) {
                    ASSERT_EQ(Answer(typed), expected) << '"' << typed << '"';
                }
                for (const std::string& typed : {"\t" + entry, entry + "\n", " \r" + entry}) {
                    ASSERT_EQ(Answer(typed), "conversion error '" + typed +
                                                 "' is not a valid floating point value")
                        << '"' << typed << '"';
                }
            }
        }
    }
}

// Past the range, every length from ten digits to twenty, and past twenty,
// where the digits no longer fit in 64 bits, is out of range, leading zeros or not.
TEST(QueryYearExhaustive, AnswersNumbersPastTheRangeOfEveryLength) {
    std::mt19937_64 generator(20261218);
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> leading('1', '9');
    std::vector<std::string> numbers = {std::to_string(kMaxYear + 1), "9999999999"};
    for (std::size_t length = 10; length <= kLongestEntry + 2; ++length) {
        for (int i = 0; i < 5000; ++i) {
            std::string number(1, static_cast<char>(leading(generator)));
            while (number.size() < length) {
                number += static_cast<char>(digit(generator));
            }
            if (length > 10 || number > std::to_string(kMaxYear)) {
                numbers.push_back(number);
            }
        }
    }
    for (const std::string& number : numbers) {
        for (std::size_t length = number.size(); length <= kLongestEntry + 2; ++length) {
            const std::string padded = ZeroPadded(number, length);
            for (const std::string& typed : {padded, "-" + padded, " -" + padded + " "}) {
                ASSERT_EQ(Answer(typed), Describe(kOutOfRange)) << '"' << typed << '"';
            }
        }
    }
}

}  // namespace

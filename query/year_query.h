#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "leap_year.h"
#include "rgb.h"

namespace zelqua {

// What the result label shows: the text (UTF-8) in its colour. The text is
// always one of the fixed messages below, so it is viewed, never copied.
struct ResultLine {
    std::string_view text;
    Rgb colour;

    friend bool operator==(const ResultLine&, const ResultLine&) = default;
};

namespace messages {
inline constexpr std::string_view kEmpty = "请录入要查询的年份！";
inline constexpr std::string_view kLoneMinus = "请录入完整份！";
inline constexpr std::string_view kNotInteger = "不能录入整数外的字符！";
inline constexpr std::string_view kOutOfRange = "您录入的年份超限了！";
inline constexpr std::string_view kYearZero = "不存在0年这个年份！";
inline constexpr std::string_view kLeap = "你录入的年份是闰年！";
inline constexpr std::string_view kCommon = "你录入的年份不是闰年！";

// A conversion error's message: the entry as typed between these two.
inline constexpr std::string_view kNotANumberOpening = "'";
inline constexpr std::string_view kNotANumberClosing = "' is not a valid floating point value";
}  // namespace messages

// Raised when the entry cannot be read as a number at all. It is not a result
// line: the result label keeps what it showed and the error is reported on its
// own. The message quotes the entry exactly as typed, blanks included.
// The entry may hold NUL characters, so the message is kept as a whole string
// and what() is only a convenience for plain C-string consumers.
class ConversionError : public std::exception {
  public:
    explicit ConversionError(std::string_view rawText);

    [[nodiscard]] const std::string& Message() const noexcept { return *message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_->c_str(); }

  private:
    // Shared, so that copying the exception cannot throw.
    std::shared_ptr<const std::string> message_;
};

// The text less every leading and trailing character of code 0 to 32.
std::string_view StripBlanks(std::string_view text);

// True when the stripped text is empty or an optional leading '-' followed by
// ASCII digits only.
bool IsIntegerText(std::string_view text);

// What the query concludes about an entry: one of the seven result lines, or
// that the entry cannot be read as a number at all.
enum class Verdict : std::uint8_t {
    kEmpty,
    kLoneMinus,
    kNotInteger,
    kOutOfRange,
    kYearZero,
    kLeap,
    kCommon,
    kNotANumber,
};

// The query as a verdict, without the exception: for callers that answer many
// entries, each as cheaply as it can be, and report the error themselves.
Verdict JudgeYear(std::string_view rawText);

// The result line that a verdict other than kNotANumber stands for.
ResultLine LineFor(Verdict verdict);

// Turns the year field's text into the line the result label shows, or throws
// ConversionError.
ResultLine QueryYear(std::string_view rawText);

}  // namespace zelqua

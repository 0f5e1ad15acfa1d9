#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <vector>

#include "byte_stream.h"
#include "year_query.h"

namespace zelqua::console {

// Writes one answer line per entry, gathered into large writes: `red` or
// `blue`, a tab and the message, or `error`, a tab and the conversion error's
// text. In colour, the message alone takes the answer's colour, so that the
// words before the tab read the same either way. For a terminal, the entry
// that an error echoes is made safe to show; elsewhere it is echoed as it is.
class AnswerWriter {
  public:
    AnswerWriter(ByteSink& sink, bool colour, bool terminal);

    // False once the output has failed: there is no use in answering more.
    bool Answer(std::string_view entry);
    bool Flush();
    [[nodiscard]] std::error_code Error() const { return error_; }

  private:
    // Room for the longest answer line, coloured; each is copied whole at
    // this one size, which costs less than copying exactly its own length.
    static constexpr std::size_t kLineRoom = 48;

    struct AnswerLine {
        std::array<char, kLineRoom> bytes{};
        std::size_t size = 0;
    };

    void AppendError(std::string_view entry);
    void Append(std::string_view bytes);

    ByteSink& sink_;
    bool terminal_;
    // Indexed by Verdict, kNotANumber left out.
    std::array<AnswerLine, static_cast<std::size_t>(Verdict::kNotANumber)> lines_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::error_code error_;
};

}  // namespace zelqua::console

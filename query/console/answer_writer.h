#pragma once

#include <cstddef>
#include <string_view>
#include <system_error>
#include <vector>

#include "byte_stream.h"

namespace zelqua::console {

// Writes one answer line per entry, gathered into large writes: `red` or
// `blue`, a tab and the message, or `error`, a tab and the conversion error's
// text. In colour, the message alone takes the answer's colour, so that the
// words before the tab read the same either way.
class AnswerWriter {
  public:
    AnswerWriter(ByteSink& sink, bool colour);

    // False once the output has failed: there is no use in answering more.
    bool Answer(std::string_view entry);
    bool Flush();
    [[nodiscard]] std::error_code Error() const { return error_; }

  private:
    void Append(std::string_view bytes);
    void Append(std::string_view opening, std::string_view text, std::string_view closing);

    ByteSink& sink_;
    // What comes before and after a red or a blue message, colour included.
    std::string_view redOpening_;
    std::string_view blueOpening_;
    std::string_view closing_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
    std::error_code error_;
};

}  // namespace zelqua::console

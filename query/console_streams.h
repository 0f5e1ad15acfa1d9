#pragma once

#include <memory>
#include <streambuf>

namespace zelqua {

// Standard input and output as the console tool uses them, for as long as this
// object lives: raw bytes through pipes and files on every system (no CR
// added before an LF or taken away), and on a Windows console Unicode text in
// both directions, so that Chinese shows and can be typed whatever the
// console's code page. The program's own text stays UTF-8 throughout.
class ConsoleStreams {
  public:
    ConsoleStreams();
    ~ConsoleStreams();
    ConsoleStreams(const ConsoleStreams&) = delete;
    ConsoleStreams& operator=(const ConsoleStreams&) = delete;
    ConsoleStreams(ConsoleStreams&&) = delete;
    ConsoleStreams& operator=(ConsoleStreams&&) = delete;

  private:
    std::unique_ptr<std::streambuf> input_;
    std::unique_ptr<std::streambuf> output_;
    std::streambuf* originalInput_ = nullptr;
    std::streambuf* originalOutput_ = nullptr;
};

}  // namespace zelqua

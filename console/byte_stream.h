#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <system_error>

// The console tool's only contact with the operating system: files and the
// standard streams as plain byte sources and sinks. Everything above this
// seam is standard C++, so another system needs only its own version of the
// functions declared here.
namespace zelqua::console {

struct ReadResult {
    // Zero with no error: the end of the input.
    std::size_t size = 0;
    std::error_code error;
};

class ByteSource {
  public:
    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    ByteSource(ByteSource&&) = delete;
    ByteSource& operator=(ByteSource&&) = delete;
    virtual ~ByteSource() = default;

    // Waits for at least one byte unless the input has ended.
    virtual ReadResult Read(std::span<char> into) = 0;
    // True when a read would return at once, without waiting for a writer.
    [[nodiscard]] virtual bool HasWaitingInput() const = 0;
};

class ByteSink {
  public:
    ByteSink() = default;
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;
    ByteSink(ByteSink&&) = delete;
    ByteSink& operator=(ByteSink&&) = delete;
    virtual ~ByteSink() = default;

    // Writes all of the bytes, or returns why it could not.
    virtual std::error_code Write(std::span<const char> bytes) = 0;
};

struct OpenResult {
    std::unique_ptr<ByteSource> source;
    std::error_code error;
};

OpenResult OpenFile(const std::string& path);
ByteSource& StandardInput();
ByteSink& StandardOutput();
ByteSink& StandardError();
bool StandardOutputIsTerminal();

}  // namespace zelqua::console

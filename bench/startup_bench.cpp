// Starts two window programs in turn, several times each, and compares the
// time from exec to their first paint and their peak memory. Both programs
// carry the first-paint probe, which prints the monotonic clock at that moment.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds = 0;
    double peakMiB = 0;
};

long long MonotonicNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the program once; its only output is the probe's clock reading.
Sample RunOnce(const char* program) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) {
        std::perror("pipe");
        std::exit(1);
    }
    const long long started = MonotonicNanoseconds();
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string output;
    std::array<char, 64> buffer{};
    for (ssize_t n = 0; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || output.empty()) {
        std::fprintf(stderr, "%s did not report its first paint\n", program);
        std::exit(1);
    }
    const long long painted = std::stoll(output);
    return {static_cast<double>(painted - started) / 1e6,
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Summary {
    double milliseconds;
    double peakMiB;
};

Summary Summarise(const std::vector<Sample>& samples) {
    std::vector<double> times;
    std::vector<double> peaks;
    for (const Sample& sample : samples) {
        times.push_back(sample.milliseconds);
        peaks.push_back(sample.peakMiB);
    }
    return {Median(times), Median(peaks)};
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Sample> program;
    std::vector<Sample> baseline;
    // Warm the caches once, then alternate, so that both see the same machine.
    RunOnce(argv[2]);
    RunOnce(argv[3]);
    for (int run = 0; run < runs; ++run) {
        program.push_back(RunOnce(argv[2]));
        baseline.push_back(RunOnce(argv[3]));
    }
    const Summary ours = Summarise(program);
    const Summary bare = Summarise(baseline);
    std::printf("%-14s %12s %14s\n", "median of", "first paint", "peak memory");
    std::printf("%-14s %9.1f ms %10.1f MiB\n", "zelqua", ours.milliseconds, ours.peakMiB);
    std::printf("%-14s %9.1f ms %10.1f MiB\n", "bare window", bare.milliseconds, bare.peakMiB);
    std::printf("ratios: first paint %.2fx, peak memory %.2fx (goal: within 1.10x each), %d runs\n",
                ours.milliseconds / bare.milliseconds, ours.peakMiB / bare.peakMiB, runs);
    return 0;
}

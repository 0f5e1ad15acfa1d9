// Starts window programs in turn, several times each, and compares the time
// from exec to their first paint and their peak memory. Every program carries
// the first-paint probe, which prints the monotonic clock at that moment and
// ends the program. The processor time that the program used, start to end,
// is compared too: on a machine busy with other work the wait for a processor
// swells the time to the first paint, but not the time spent working.
//
// Besides the program and its baseline, a bare window of one label, a third
// program may be given: the same bare label showing the program's Chinese texts
// in the Ming face that they need. What that label costs over the bare window
// is the face's own share, which no window showing those texts can shed.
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
    double cpuMilliseconds = 0;
    double peakMiB = 0;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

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
            Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime),
            static_cast<double>(usage.ru_maxrss) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Summary {
    double milliseconds;
    double cpuMilliseconds;
    double peakMiB;
};

void PrintRow(const char* name, const Summary& summary) {
    std::printf("%-14s %9.1f ms %12.1f ms %10.1f MiB\n", name, summary.milliseconds,
                summary.cpuMilliseconds, summary.peakMiB);
}

void PrintRatios(const char* what, const Summary& summary, const Summary& against,
                 const char* note) {
    std::printf("%s: first paint %.2fx, processor time %.2fx, peak memory %.2fx%s\n", what,
                summary.milliseconds / against.milliseconds,
                summary.cpuMilliseconds / against.cpuMilliseconds,
                summary.peakMiB / against.peakMiB, note);
}

Summary Summarise(const std::vector<Sample>& samples) {
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::vector<double> peaks;
    for (const Sample& sample : samples) {
        times.push_back(sample.milliseconds);
        cpuTimes.push_back(sample.cpuMilliseconds);
        peaks.push_back(sample.peakMiB);
    }
    return {Median(times), Median(cpuTimes), Median(peaks)};
}

// Runs each program once to warm the caches, then all of them in turn, so
// that every one sees the same machine.
std::vector<Summary> Measure(int runs, const std::vector<const char*>& programs) {
    std::vector<std::vector<Sample>> samples(programs.size());
    for (const char* program : programs) {
        RunOnce(program);
    }
    for (int run = 0; run < runs; ++run) {
        for (std::size_t i = 0; i < programs.size(); ++i) {
            samples[i].push_back(RunOnce(programs[i]));
        }
    }
    std::vector<Summary> summaries;
    summaries.reserve(samples.size());
    for (const std::vector<Sample>& programSamples : samples) {
        summaries.push_back(Summarise(programSamples));
    }
    return summaries;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM BASELINE [MING_LABEL]\n", argv[0]);
        return 2;
    }
    const int runs = std::stoi(argv[1]);
    const std::vector<const char*> programs(argv + 2, argv + argc);
    const std::vector<Summary> summaries = Measure(runs, programs);
    const Summary& ours = summaries[0];
    const Summary& bare = summaries[1];
    std::printf("%-14s %12s %15s %14s\n", "median of", "first paint", "processor time",
                "peak memory");
    PrintRow("zelqua", ours);
    PrintRow("bare window", bare);
    if (summaries.size() == 3) {
        PrintRow("Ming label", summaries[2]);
    }
    std::printf("%d runs\n", runs);
    PrintRatios("zelqua against the bare window", ours, bare, "");
    if (summaries.size() == 3) {
        PrintRatios("Ming label against the bare window", summaries[2], bare,
                    " (the face's share)");
        PrintRatios("zelqua against the Ming label", ours, summaries[2], " (goal: within 1.20x)");
    }
    return 0;
}

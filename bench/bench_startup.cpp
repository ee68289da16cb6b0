// The start-up and memory benchmark: starts the game's window, a baseline window with as many
// plain Qt widgets and an empty window, alternating, and reports medians and ratios, offscreen
// and on an X server of its own; there, the resident memory over long play too, every dialog
// and message box shown and painted before it is closed.
// Usage: bench_startup [STARTS] [--starts-only] (STARTS at least 20, default 30).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Start {
    double wallMs, cpuMs;
    long peakKiB;
};

std::string probe;

// Runs the probe in `mode`; returns its standard output and fills `start`.
std::string run(const char* mode, Start& start) {
    int out[2];
    if (pipe(out) != 0)
        std::exit(1);
    const auto begin = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDERR_FILENO); // the platform's chatter is not the report
        close(out[0]);
        close(out[1]);
        execl(probe.c_str(), probe.c_str(), mode, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the %s probe failed\n", mode);
        std::exit(1);
    }
    start.wallMs = std::chrono::duration<double, std::milli>(end - begin).count();
    start.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                  (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    start.peakKiB = usage.ru_maxrss;
    return text;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

// Starts the three windows alternately on the platform set in QT_QPA_PLATFORM; prints the
// medians and ratios and returns whether the start and peak memory targets are met.
bool measureStarts(int starts) {
    const std::array<const char*, 3> modes{"game", "baseline", "empty"};
    std::map<std::string, std::vector<Start>> results;
    Start warm{};
    for (const char* mode : modes)
        run(mode, warm); // fill the file cache before measuring
    for (int i = 0; i < starts; ++i)
        for (const char* mode : modes) {
            Start s{};
            run(mode, s);
            results[mode].push_back(s);
        }

    std::map<std::string, std::array<double, 3>> medians;
    std::printf("%d starts of each, alternating, platform %s\n", starts, getenv("QT_QPA_PLATFORM"));
    std::printf("%-9s %12s %12s %14s\n", "window", "wall (ms)", "CPU (ms)", "peak RSS (KiB)");
    for (const char* mode : modes) {
        std::vector<double> wall, cpu, peak;
        for (const Start& s : results[mode]) {
            wall.push_back(s.wallMs);
            cpu.push_back(s.cpuMs);
            peak.push_back(double(s.peakKiB));
        }
        medians[mode] = {median(wall), median(cpu), median(peak)};
        std::printf("%-9s %12.1f %12.1f %14.0f\n", mode, medians[mode][0], medians[mode][1],
                    medians[mode][2]);
    }
    const auto& game = medians["game"];
    const auto& base = medians["baseline"];
    const auto& empty = medians["empty"];
    const double wallRatio = game[0] / base[0], cpuRatio = game[1] / base[1];
    const double extraKiB = game[2] - base[2];
    std::printf("game / baseline: wall %.3f, CPU %.3f, peak RSS %+.0f KiB\n", wallRatio, cpuRatio,
                extraKiB);
    std::printf("game / empty:    wall %.3f, CPU %.3f\n", game[0] / empty[0], game[1] / empty[1]);
    const bool fast = wallRatio <= 1.10 && cpuRatio <= 1.10, lean = extraKiB <= 2048;
    std::printf("targets: start within 1.10 x baseline: %s; peak within 2 MiB of it: %s\n\n",
                fast ? "met" : "MISSED", lean ? "met" : "MISSED");
    return fast && lean;
}

// Long play; every dialog and message box is shown and painted before it is closed.
bool soak() {
    Start ignored{};
    const std::string report = run("soak", ignored);
    long about10 = 0, about1000 = 0, checks10 = 0, checks10000 = 0;
    std::sscanf(report.c_str(), "about-10 %ld\nabout-1000 %ld\nchecks-10 %ld\nchecks-10000 %ld",
                &about10, &about1000, &checks10, &checks10000);
    std::printf("resident, platform %s: %ld KiB after 10 About dialogs, %ld after 1,000 (%+ld "
                "KiB); %ld after 10 checks, %ld after 10,000 (%+ld KiB)\n",
                getenv("QT_QPA_PLATFORM"), about10, about1000, about1000 - about10, checks10,
                checks10000, checks10000 - checks10);
    const bool steady = about1000 - about10 <= 256 && checks10000 - checks10 <= 256;
    std::printf("targets: growth within 256 KiB: %s\n", steady ? "met" : "MISSED");
    return steady;
}

// bench_startup [STARTS] [--starts-only]: the starts offscreen, then on an X server of the
// bench's own the starts again and the soak. (--on-x11 is how it calls itself there.)
int main(int argc, char** argv) {
    int starts = 30;
    bool startsOnly = false, onX11 = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--starts-only") == 0)
            startsOnly = true;
        else if (std::strcmp(argv[i], "--on-x11") == 0)
            onX11 = true;
        else
            starts = std::max(20, std::atoi(argv[i]));
    }
    probe = std::string(argv[0]).substr(0, std::string(argv[0]).rfind('/') + 1) + "startup_probe";
    std::fflush(stdout);

    if (onX11) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        bool met = measureStarts(starts);
        if (!startsOnly)
            met = soak() && met;
        return met ? 0 : 1;
    }

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const bool met = measureStarts(starts);
    std::fflush(stdout);
    // The same on Xvfb, in a session of its own that ends with it.
    const std::string count = std::to_string(starts);
    std::vector<const char*> again{WITH_SESSION, "--x11", argv[0], count.c_str(), "--on-x11"};
    if (startsOnly)
        again.push_back("--starts-only");
    again.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(WITH_SESSION, const_cast<char* const*>(again.data()));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return met && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}

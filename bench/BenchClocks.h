#pragma once
// Clocks and figures shared by the benchmarks that compare two pieces of
// work in one run: CPU time (the wall clock of a shared machine mostly
// measures the other loads) and the median of paired runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace dulo::bench {

// The calling thread's CPU time in seconds.
inline double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The whole process's CPU time in seconds (every thread).
inline double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

// Two pieces of work timed in turns, in process CPU time: the medians of
// each and of the per-turn ratio, as counters "<name>_ms", "<base>_ms" and
// "ratio".
struct TPairedTimes {
    std::vector<double> work, base;

    void Report(benchmark::State &state, const char *workName, const char *baseName) const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < work.size() && i < base.size(); ++i)
            if (base[i] > 0)
                ratios.push_back(work[i] / base[i]);
        state.counters[std::string(workName) + "_ms"] = Median(work) * 1e3;
        state.counters[std::string(baseName) + "_ms"] = Median(base) * 1e3;
        state.counters["ratio"] = Median(ratios);
    }
};

}  // namespace dulo::bench

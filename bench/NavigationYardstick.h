#pragma once
// The yardstick of every page switch in the program's frame: the income
// items' Navigation page (401) shown again in the same frame and return.
// A benchmark times its own switch (the page's position shown again) and,
// untimed by the benchmark's clock, the Navigation page's in the same turn;
// both in thread CPU time, each counting the paint it asks for. Afterwards
// the benchmark's page is shown again untimed, so that its timed switch
// leaves the page itself, as before.
#include "bench/BenchClocks.h"
#include "program/FrameWnd.h"
#include "store/ProgramState.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace dulo::bench {

class TNavigationYardstick {
public:
    explicit TNavigationYardstick(TFrameWnd *frame) : frame_(frame) {}

    // Shows the page at `page` (section * 100 + screen) and waits for its
    // paint; thread CPU seconds.
    double Switch(int page)
    {
        const double start = ThreadCpuSeconds();
        InterviewPosition = {page / 100, page % 100};
        frame_->ShowCurrentScreen();
        QCoreApplication::processEvents();
        return ThreadCpuSeconds() - start;
    }

    // In a turn, before the timed switch to `page`: the Navigation page
    // shown and shown again (the second timed), then `page` shown again,
    // all outside the benchmark's clock. False when 401 is no Navigation
    // page in this return.
    bool TimeNavigation(benchmark::State &state, int page)
    {
        state.PauseTiming();
        Switch(401);
        times_.base.push_back(Switch(401));
        const bool navigation = frame_->Layout == plNavigation;
        Switch(page);
        state.ResumeTiming();
        return navigation;
    }

    // The benchmark's timed switch to `page`, also kept for the ratio.
    void TimedSwitch(int page) { times_.work.push_back(Switch(page)); }
    // A switch the benchmark timed itself, in thread CPU seconds.
    void AddSwitch(double seconds) { times_.work.push_back(seconds); }

    // The benchmark's loop: in each turn the Navigation page as above with
    // `from` shown again after it, then the timed switch to `to` (the paint
    // it asks for counts); then the report.
    void TimeSwitches(benchmark::State &state, int from, int to)
    {
        for (auto _ : state) {
            if (!TimeNavigation(state, from))
                state.SkipWithError("page 401 is not a Navigation page");
            TimedSwitch(to);
        }
        Report(state);
    }

    // "<name>_ms", "navigation_ms" and "ratio" (medians of the turns).
    void Report(benchmark::State &state, const char *name = "page") const { times_.Report(state, name, "navigation"); }

private:
    TFrameWnd *frame_;
    TPairedTimes times_;
};

}  // namespace dulo::bench

#pragma once

#include <string>
#include <vector>

namespace corvane::bench {

// A measured benchmark against its reference kernel in the same run.
struct Ratio {
    std::string what;      // printed name of the comparison
    std::string code;      // benchmark function of the code
    std::string reference; // benchmark function of the reference kernel
    double limit;          // the code may take at most this many times the reference
    // Compare the times the benchmarks set themselves (UseManualTime), e.g. CPU time that counts
    // another process's share too, instead of this process's CPU time.
    bool manual_time = false;
};

// Runs the registered benchmarks (each in microseconds) (five interleaved repetitions unless flags are given), prints
// each ratio of median CPU times and answers 1 when one is over its limit.
int RunWithRatios(int argc, char** argv, const std::vector<Ratio>& ratios);

} // namespace corvane::bench

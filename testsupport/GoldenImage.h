#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvane::test {

// A screen picture as the window layer presents it: premultiplied ARGB, row by row.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Compares a picture with a golden PNG. A pixel matches when each of its four channels is within
// `tolerance` of the golden one; the picture matches when at most `allowedMisses` pixels do not.
// On a mismatch (or a missing golden) the picture and a diff image (mismatches in red over a
// dimmed golden) are written to $CORVANE_GOLDEN_OUT, or ./golden-out, as <name>.actual.png and
// <name>.diff.png. With CORVANE_UPDATE_GOLDEN=1 the golden file is rewritten instead and the
// comparison passes.
::testing::AssertionResult MatchesGolden(const std::string& goldenPath, const Picture& picture, int tolerance = 2,
                                         int allowedMisses = 0);

// PNG reading and writing of pictures, for tests that keep their own fixtures.
bool ReadPng(const std::string& path, Picture* picture);
bool WritePng(const std::string& path, const Picture& picture);

} // namespace corvane::test

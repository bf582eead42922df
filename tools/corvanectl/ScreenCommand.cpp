// screen grid: the screen colour sync's grid of a picture, as if it were the primary display.
#include "catalogue/LayoutState.h"
#include "lighting/ScreenGrid.h"
#include "tools/corvanectl/ColourPictures.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"

namespace corvane::ctl {

namespace {

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

int RunScreen(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    // The first argument must be "grid"; any options follow it.
    if (cmd.args.empty() || cmd.args.front() != "grid")
        return Usage(err, "screen needs grid");
    CommandOptions options;
    std::string error;
    std::optional<int> cols;
    std::optional<int> rows;
    const std::vector<std::string> rest(cmd.args.begin() + 1, cmd.args.end());
    // An absent --cols or --rows leaves its optional empty. A given one must lie between 0 and the
    // grid's full width or height.
    if (!options.Parse(rest, {"--image", "--cols", "--rows"}, error)
        || !options.Number("--cols", 0, ScreenGrid::GridColumns, cols, error)
        || !options.Number("--rows", 0, ScreenGrid::GridRows, rows, error))
        return Usage(err, "screen grid: " + error);
    const std::optional<std::string> path = options.Text("--image");
    if (!path || !options.Words().empty())
        return Usage(err, "screen grid needs --image FILE and nothing more");
    // The database is opened only when a dimension is missing. value_or keeps any dimension given
    // on the command line and takes the other from the current layout.
    if (!cols || !rows) {
        DeviceRun run(cmd);
        if (const int status = run.Open(err))
            return status;
        const LayoutState layout = run.LayoutSnapshot();
        cols = cols.value_or(layout.col_count);
        rows = rows.value_or(layout.row_count);
    }
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    if (!ReadImagePng(*path, pixels, width, height)) {
        std::fprintf(err, "corvanectl: cannot read %s as a PNG picture\n", path->c_str());
        return ExitFailure;
    }
    std::vector<uint32_t> sample;
    ScreenGrid::Stretch(pixels.data(), width, height, width, sample);
    ScreenGrid::Grid grid{};
    // The reduced picture is spread over the grid's cols × rows cells.
    ScreenGrid::Spread(ScreenGrid::Reduce(sample.data()), *cols, *rows, grid);
    // Printed as the keyboard lies: one line per row y, columns across.
    std::array<uint32_t, ScreenGrid::GridColumns * ScreenGrid::GridRows> lines{};
    for (int y = 0; y < ScreenGrid::GridRows; ++y) {
        for (int x = 0; x < ScreenGrid::GridColumns; ++x)
            lines[static_cast<size_t>(y * ScreenGrid::GridColumns + x)] = grid[static_cast<size_t>(x * ScreenGrid::GridRows + y)];
    }
    PrintColourRows(lines.data(), ScreenGrid::GridColumns, ScreenGrid::GridRows, out);
    return 0;
}

// The command is registered when this static object is constructed.
const RegisterCommand screenCommand{
    {"screen", "grid --image FILE [--cols C] [--rows R]",
     "the screen colour sync's 32 x 8 grid of a PNG picture taken as the primary display (y = 0 first)", RunScreen}};

} // namespace

} // namespace corvane::ctl

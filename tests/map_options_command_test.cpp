// The map options on the command lines of both programs, run as children: a usage error
// ends the run at once with status 2, opening nothing.
#include <gtest/gtest.h>

#include "tests/export_command_fixture.h"
#include "tests/view_picture.h"

namespace {
// The viewer's path comes from the build as PARVANE_VIEWER_PATH.
const std::string viewer_program = PARVANE_VIEWER_PATH;

// The expected message for a refused offset, with the same hint in both programs.
std::string bad_offset(const std::string& text)
{
    return "invalid map offset '" + text + "' (a number below 16777216, decimal or 0x-hex)";
}
std::string bad_size(const std::string& text)
{
    return "invalid map size '" + text + "' (COLSxROWS, each 1 to 32767, at most 65536 cells)";
}

TEST_F(ExportCommand, MapOptionUsageErrorsInBothPrograms)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // 16777216 is one past the offset limit, 257 x 256 is 65792 cells, 32768 a side past 32767,
    // and 0x5 is read as COLSxROWS with no columns, not as hex.
    const Case cases[] = {
        {{"--map-at", "16777216", "--map-size", "64x64"}, bad_offset("16777216")},
        {{"--map-at", "0x", "--map-size", "64x64"}, bad_offset("0x")},
        {{"--map-at=-1", "--map-size", "64x64"}, bad_offset("-1")},
        {{"--map-at", "12abc", "--map-size", "64x64"}, bad_offset("12abc")},
        {{"--map-at", "0", "--map-size", "257x256"}, bad_size("257x256")},
        {{"--map-at", "0", "--map-size", "32768x1"}, bad_size("32768x1")},
        {{"--map-at", "0", "--map-size", "12x"}, bad_size("12x")},
        {{"--map-at", "0", "--map-size", "x12"}, bad_size("x12")},
        {{"--map-at", "0", "--map-size", "0x5"}, bad_size("0x5")},
        {{"--plane", "--map-at", "0", "--map-size", "64x64"}, "--plane and --map-at cannot be given together"},
        {{"--map-size", "64x64", "--plane"}, "--plane and --map-size cannot be given together"},
        {{"--map-at", "0x3000"}, "--map-at needs --map-size"},
        {{"--map-size", "64x64"}, "--map-size needs --map-at"},
        {{"--map-at"}, "option '--map-at' needs a value"},
        {{"--plane=yes"}, "option '--plane' takes no value"},
    };
    for (const Case& c : cases) {
        // An open would fail with status 1, not 2.
        std::vector<std::string> arguments{"missing.zs4"};
        // The map options come after the state's name.
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun viewer = run_program(viewer_program, arguments);
        EXPECT_EQ(viewer.status, 2) << c.error;
        // The viewer names itself parvane and points to its help; the exporter ends with its own
        // usage hint.
        EXPECT_EQ(viewer.err, "parvane: " + c.error + "\nparvane: Try 'parvane --help' for more information.\n");
        EXPECT_EQ(viewer.out, "");
        const ProgramRun exporter = run_program(export_program, arguments);
        EXPECT_EQ(exporter.status, 2) << c.error;
        EXPECT_EQ(exporter.err, "parvane-export: " + c.error + "\n" + usage_hint);
        EXPECT_EQ(exporter.out, "");
    }
    // Only the file the fixture made is left after all cases.
    EXPECT_EQ(folder_contents(), std::set<std::string>{"./som.zs4"}) << "nothing written";
}

TEST_F(ExportCommand, MapOptionsThatAreGoodPassTheCommandLine)
{
    // The export writes the map in the chosen size; the viewer's good lines are the
    // window tests' to show.
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
    };
    // The map picture has 8 x 8 pixels per cell (300 x 200 gives 2400 x 1600) and the overview one
    // pixel per cell; 0x10C13 is 68627.
    const Case cases[] = {
        {{"--plane", "-o", "plane.png", "--overview", "plane-o.png"},
         "plane.png: 1024 x 1024\nplane-o.png: 128 x 128\n"},
        {{"--map-at", "0x10C13", "--map-size", "300x200", "-o", "m.png", "--overview", "o.png"},
         "m.png: 2400 x 1600\no.png: 300 x 200\n"},
        {{"--map-size", "64x64", "--map-at", "16", "--overview", "o64.png"}, "o64.png: 64 x 64\n"},
        // Wider than a 16-bit count of columns can pass over a view at a time.
        {{"--map-at", "0", "--map-size", "32767x2", "-o", "wide.png", "--overview", "wide-o.png"},
         "wide.png: 262136 x 16\nwide-o.png: 32767 x 2\n"},
    };
    for (const Case& c : cases) {
        // Only the exporter is run here; it exits 0 with nothing on standard error.
        const ProgramRun run = run_program(export_program, c.arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
    }
}
TEST_F(ExportCommand, AStreamedStateIsReadAsFarAsTheMapLies)
{
    std::vector<std::uint8_t> bytes = patterned_save_state().bytes();
    // 0x500000 is 5242880 bytes, past 4 MiB, 4194304.
    const std::size_t map_at = 0x500000; // past the 4 MiB read of a stream otherwise
    bytes.resize(map_at + 16, 0);
    // Cells hold 1 to 16, so a byte read as missing would show as 0.
    for (std::size_t k = 0; k < 16; ++k) bytes[map_at + k] = static_cast<std::uint8_t>(k + 1);
    RunSettings settings;
    settings.input.assign(bytes.begin(), bytes.end());
    const ProgramRun run = run_program(
        export_program, {"--map-at", "0x500000", "--map-size", "4x4", "--overview", "o.png", "/dev/stdin"}, settings);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "no byte is missing";

    write_file("state.zs4", bytes);
    // The same bytes read from a file, quiet, must give a picture equal byte for byte to the
    // streamed one.
    ASSERT_EQ(run_program(export_program,
                          {"-q", "--map-at", "0x500000", "--map-size", "4x4", "--overview", "f.png", "state.zs4"})
                  .status,
              0);
    EXPECT_TRUE(file_bytes("o.png") == file_bytes("f.png")) << "the same picture as from the file";
}

TEST_F(ExportCommand, BothHelpTextsNameTheMapOptionsWithExamples)
{
    // Both programs must name every map option and an example in their help, exiting 0.
    for (const std::string& program : {viewer_program, export_program}) {
        const ProgramRun run = run_program(program, {"--help"});
        EXPECT_EQ(run.status, 0);
        for (const char* words : {"--plane", "--map-at OFFSET", "--map-size COLSxROWS", "128 x 128",
                                  "Examples: ", " --map-at 0x3000 --map-size 64x64 "})
            EXPECT_NE(run.out.find(words), std::string::npos) << program << ": " << words;
    }
}
} // namespace

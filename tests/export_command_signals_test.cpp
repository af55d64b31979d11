// parvane-export run as a child and stopped by a signal while its outputs are pending: a
// FIFO among the outputs holds the run in its open, after the temporary files are made.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/ending_signals.h"
#include "tests/export_command_fixture.h"

namespace {
const std::string& program = export_program;

bool holds_a_temporary()
{
    for (const auto& entry : std::filesystem::directory_iterator("."))
        if (entry.path().filename().string().starts_with(".parvane-export-")) return true;
    return false;
}

// Starts a run whose map has its temporary file and whose tile sheet waits for a reader;
// false when the run ended before it got there.
bool start_held_run(StartedProgram& started, const RunSettings& settings = {})
{
    started = start_program(program, {"-q", "-o", "map.png", "--tiles", "held.png"}, settings);
    while (!holds_a_temporary())
        if (program_has_ended(started)) return false;
    return true;
}

class ExportSignals : public ExportCommand {
protected:
    void SetUp() override
    {
        ExportCommand::SetUp();
        ASSERT_EQ(::mkfifo("held.png", 0666), 0);
    }
};

// Each leaves one line naming the signal, and the status of a death by it.
TEST_F(ExportSignals, EveryEndingSignalRemovesTheTemporaries)
{
    for (const auto& [signal_number, line] : ending_signals()) {
        StartedProgram started;
        const bool held = start_held_run(started);
        if (held) ::kill(started.pid, signal_number);
        const ProgramRun run = finish_program(started);
        EXPECT_TRUE(held) << "the run ended before the signal " << signal_number << ": " << run.err;
        EXPECT_EQ(run.status, 128 + signal_number) << run.err;
        EXPECT_EQ(run.err, "parvane-export: " + line);
        EXPECT_EQ(folder_contents(), (std::set<std::string>{"./som.zs4", "./held.png"})) << "signal " << signal_number;
        EXPECT_EQ(node_type("held.png"), static_cast<mode_t>(S_IFIFO));
    }
}

// As under nohup, or when the caller ignores SIGINT: the signal changes nothing, and the
// run ends normally once the FIFO is read.
TEST_F(ExportSignals, SignalsIgnoredAtTheStartStayIgnored)
{
    for (int signal_number : {SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1}) {
        RunSettings settings;
        settings.ignored_signals = {signal_number};
        StartedProgram started;
        const bool held = start_held_run(started, settings);
        if (held) ::kill(started.pid, signal_number);
        FifoReader reader("held.png");
        const ProgramRun run = finish_program(started);
        const std::vector<std::uint8_t> tiles = reader.finish();
        EXPECT_TRUE(held) << "the run ended early: " << run.err;
        EXPECT_EQ(run.status, 0) << "signal " << signal_number << ": " << run.err;
        EXPECT_TRUE(tiles == reference("--tiles")) << "signal " << signal_number;
        EXPECT_TRUE(file_bytes("map.png") == reference("-o")) << "signal " << signal_number;
        std::filesystem::remove("map.png");
    }
}
} // namespace

// parvane-export: the viewer's map, tiles, palette and overview as PNG files, the map
// for Tiled, the palette for paint programs, and what a save changed.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "import/short_state.h"
#include "import/state_changes.h"
#include "output_rule/output_files.h"
#include "output_rule/write_whole.h"
#include "parvane-export/export_options.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "parvane-export/map_part.h"
#include "parvane-export/output_contents.h"
#include "platform/shell_quote.h"
#include "platform/version_text.h"

namespace {
constexpr const char* program = "parvane-export";

// What went wrong with standard output, so that the run can fail for it at the end.
int standard_output_error = 0;

void print(int fd, const std::string& text)
{
    const int error = write_whole(fd, text.data(), text.size());
    if (fd == STDOUT_FILENO && error != 0 && standard_output_error == 0) standard_output_error = error;
}

// A failure about what is named: a file's name, quoted as the shell reads it, or standard
// output in words.
int fail_about(const std::string& what, const std::string& reason)
{
    print(STDERR_FILENO, std::string(program) + ": " + what + ": " + reason + "\n");
    return 1;
}

int fail(const std::string& file, const std::string& reason) { return fail_about(shell_quoted(file), reason); }

int usage_error(const std::string& message)
{
    print(STDERR_FILENO, std::string(program) + ": " + message + "\n" + try_help_line(program));
    return 2;
}

std::vector<Output> requested_outputs(const ExportOptions& options)
{
    std::vector<Output> outputs;
    if (!options.map.empty()) outputs.push_back({options.map, Content::map});
    if (!options.tiles.empty()) outputs.push_back({options.tiles, Content::tiles});
    if (!options.palette.empty()) outputs.push_back({options.palette, Content::palette});
    if (!options.overview.empty()) outputs.push_back({options.overview, Content::overview});
    if (!options.tmx.empty()) outputs.push_back({options.tmx, Content::tmx});
    if (!options.tmj.empty()) outputs.push_back({options.tmj, Content::tmj});
    for (const std::string& sheet : implicit_tile_sheets(options)) outputs.push_back({sheet, Content::tiles});
    if (!options.changes.empty()) outputs.push_back({options.changes, Content::changes});
    return outputs;
}

// Two names of one existing file, by a link or another path, are one output given twice.
std::string repeated_file(const std::vector<Output>& outputs)
{
    for (std::size_t later = 1; later < outputs.size(); ++later) {
        struct stat info {};
        if (outputs[later].path == standard_output_name || ::stat(outputs[later].path.c_str(), &info) != 0) continue;
        for (std::size_t earlier = 0; earlier < later; ++earlier)
            if (outputs[earlier].path != standard_output_name &&
                is_same_file(outputs[earlier].path, info.st_dev, info.st_ino))
                return output_given_twice(outputs[earlier].path, outputs[later].path);
    }
    return "";
}

// Loads the state and says once when it is short.
void load_state(const std::string& path, const StateFile& file, const SaveStateLayout& layout)
{
    load_state_for_export(path, file, layout);
    if (const std::int64_t missing = missing_state_bytes(file.size_bytes); missing > 0)
        print(STDERR_FILENO,
              std::string(program) + ": " + shell_quoted(path) + ": " + short_state_words(missing) + "\n");
}

void abandon_all(std::vector<PendingOutput>& pending)
{
    for (PendingOutput& output : pending) abandon_output(output);
}

// Files with a temporary are written first and the others, which take their bytes at
// once, after them, so that a failure while a temporary is written changes nothing.
std::vector<std::size_t> writing_order(const std::vector<PendingOutput>& pending)
{
    std::vector<std::size_t> order(pending.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return pending[i].way == WriteWay::replace; });
    return order;
}

// Every output is looked at before the state is read and opened before any picture is
// written; the renames come only when every picture is written and every rename is
// known to be allowed, so a failure anywhere leaves every file that is replaced as it was.
int export_pictures(const ExportOptions& options, const SaveStateLayout& layout)
{
    CellRect part;
    if (std::string error = place_part(options.part, layout.map_cols, layout.map_rows, part); !error.empty())
        return usage_error(error);
    StateFile state, old_state;
    if (const int error = examine_state(options.state, state, layout); error != 0)
        return fail(options.state, std::strerror(error));
    if (!options.since.empty())
        if (const int error = examine_state(options.since, old_state, layout); error != 0)
            return fail(options.since, std::strerror(error));
    const std::vector<Output> outputs = requested_outputs(options);
    bool to_standard_output = false;
    for (const Output& output : outputs) {
        if (is_same_file(output.path, state.device, state.inode) ||
            (!options.since.empty() && is_same_file(output.path, old_state.device, old_state.inode)))
            return fail(output.path, "is the save state itself; it is never overwritten");
        const OutputPlan plan = plan_output(look_at_target(output.path));
        if (plan.way == WriteWay::refuse) return fail(output.path, plan.refusal);
        to_standard_output = to_standard_output || plan.way == WriteWay::standard_output;
    }
    if (const std::string repeated = repeated_file(outputs); !repeated.empty()) return usage_error(repeated);

    Sources sources{options, part, {}, {}};
    ShownState before;
    if (!options.since.empty()) {
        load_state(options.since, old_state, layout);
        before = shown_state();
    }
    load_state(options.state, state, layout);
    if (!options.since.empty()) sources.changes = compare_states(before, shown_state());
    sources.palette = shown_palette();

    remove_temporaries_on_ending_signals(program);
    std::vector<PendingOutput> pending(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (const int error = begin_output(outputs[i].path, pending[i]); error != 0) {
            abandon_all(pending);
            const std::string& step = pending[i].failed_step;
            return fail(outputs[i].path, (step.empty() ? "" : step + ": ") + std::strerror(error));
        }
    std::vector<std::string> written(outputs.size());
    for (const std::size_t i : writing_order(pending)) {
        const Written output = write_output(pending[i].file, outputs[i], sources);
        if (!output.failure.empty()) {
            abandon_all(pending);
            return fail(outputs[i].path, output.failure);
        }
        written[i] = output.line;
    }
    // Those written straight through are finished first: their bytes are out already.
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (pending[i].way != WriteWay::replace)
            if (const int error = finish_output(pending[i]); error != 0) {
                abandon_all(pending);
                return fail(outputs[i].path, std::strerror(error));
            }
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (const int error = check_replaceable(pending[i]); error != 0) {
            abandon_all(pending);
            return fail(outputs[i].path, std::strerror(error));
        }
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (pending[i].way == WriteWay::replace)
            if (const int error = finish_output(pending[i]); error != 0) {
                abandon_all(pending);
                return fail(outputs[i].path, std::strerror(error));
            }
    if (!options.quiet)
        for (const std::string& line : written) print(to_standard_output ? STDERR_FILENO : STDOUT_FILENO, line);
    return 0;
}

// A failed write to standard output is a failure of the run, also when it shows only as
// the descriptor is closed.
int close_standard_output(int status)
{
    if (standard_output_error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EBADF) standard_output_error = errno;
    if (standard_output_error == 0) return status;
    fail_about("standard output", std::strerror(standard_output_error));
    return status == 0 ? 1 : status;
}
} // namespace

int main(int argc, char** argv)
{
    const CommandLine command = parse_command_line(argc, argv);
    switch (command.request) {
    case Request::help: print(STDOUT_FILENO, export_usage); return close_standard_output(0);
    case Request::version: print(STDOUT_FILENO, version_text(program)); return close_standard_output(0);
    case Request::usage_error: return usage_error(command.error);
    case Request::run: break;
    }
    return close_standard_output(export_pictures(command.options, chosen_layout(command.map_choice)));
}

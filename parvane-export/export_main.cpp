// parvane-export: the viewer's map, tiles, palette and overview as PNG files.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "parvane-export/export_options.h"
#include "parvane-export/export_pictures.h"
#include "parvane-export/export_state.h"
#include "parvane-export/output_files.h"

namespace {
constexpr const char* program = "parvane-export";

struct Output {
    std::string path;
    Picture picture;
};

int fail(const std::string& file, const std::string& reason)
{
    std::fprintf(stderr, "%s: %s: %s\n", program, file.c_str(), reason.c_str());
    return 1;
}

std::vector<Output> requested_outputs(const ExportOptions& options)
{
    std::vector<Output> outputs{{options.map, Picture::map}};
    if (!options.tiles.empty()) outputs.push_back({options.tiles, Picture::tiles});
    if (!options.palette.empty()) outputs.push_back({options.palette, Picture::palette});
    if (!options.overview.empty()) outputs.push_back({options.overview, Picture::overview});
    return outputs;
}

void abandon_all(std::vector<PendingOutput>& pending)
{
    for (PendingOutput& output : pending) abandon_output(output);
}

// Every temporary file is made before any picture is written and renamed only when all
// are written, so a failure anywhere leaves every output as it was.
int export_pictures(const ExportOptions& options)
{
    StateFile state;
    if (const int error = examine_state(options.state, state); error != 0) return fail(options.state, std::strerror(error));
    const std::vector<Output> outputs = requested_outputs(options);
    for (const Output& output : outputs)
        if (is_same_file(output.path, state.device, state.inode))
            return fail(output.path, "is the save state itself; it is never overwritten");

    load_state_for_export(options.state);
    if (const std::int64_t missing = missing_state_bytes(state.size_bytes); missing > 0)
        std::fprintf(stderr, "%s: %s: warning: %lld bytes missing at the end, read as 0\n", program,
                     options.state.c_str(), static_cast<long long>(missing));

    remove_temporaries_on_interrupt();
    std::vector<PendingOutput> pending(outputs.size());
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (const int error = begin_output(outputs[i].path, pending[i]); error != 0) {
            abandon_all(pending);
            return fail(outputs[i].path, std::strerror(error));
        }
    const PngPalette palette = shown_palette();
    std::vector<std::string> written;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const IndexedPicture picture = draw_picture(outputs[i].picture);
        if (const std::string reason = write_indexed_png(pending[i].file, picture, palette, options.scale); !reason.empty()) {
            abandon_all(pending);
            return fail(outputs[i].path, reason);
        }
        written.push_back(outputs[i].path + ": " + std::to_string(picture.width_px * options.scale) + " x " +
                          std::to_string(picture.height_px * options.scale));
    }
    for (std::size_t i = 0; i < outputs.size(); ++i)
        if (const int error = finish_output(pending[i]); error != 0) {
            abandon_all(pending);
            return fail(outputs[i].path, std::strerror(error));
        }
    if (!options.quiet)
        for (const std::string& line : written) std::printf("%s\n", line.c_str());
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    const CommandLine command = parse_command_line(argc, argv);
    switch (command.request) {
    case Request::help: std::fputs(export_usage, stdout); return 0;
    case Request::version: std::printf("%s %s\n", program, PARVANE_VERSION); return 0;
    case Request::usage_error:
        std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program, command.error.c_str(), program);
        return 2;
    case Request::run: break;
    }
    return export_pictures(command.options);
}

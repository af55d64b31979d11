#!/usr/bin/env python3
"""Runs include_rules.py on small trees made in a temporary folder under the project's own
README.md, so each kind of breach the Layout table forbids is shown to fail by file and
line, and what it allows to pass.

Usage: include_rules_test.py SOURCE_DIR"""
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import include_rules  # noqa: E402

SOURCE_DIR = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent

# Each tree: its files ({path: text}) and the problems it must give, as (file:line, words) pairs.
BREACHES = [
    ("a platform file includes the core",
     {"core/status_line.h": "", "platform/clock.cpp": '#include <cstdint>\n#include "core/status_line.h"\n'},
     [("platform/clock.cpp:2:", '"core/status_line.h" is in core/, which platform/ may not use')]),
    ("the demo world's maker includes the renderer",
     {"render/overview.h": "", "parvane-demo-world/demo_world.cpp": '#include "render/overview.h"\n'},
     [("parvane-demo-world/demo_world.cpp:1:", "is in render/, which parvane-demo-world/ may not use")]),
    ("the renderer includes an export header",
     {"parvane-export/png_writer.h": "", "render/overview.cpp": '\n#include "parvane-export/png_writer.h"\n'},
     [("render/overview.cpp:2:", "is in parvane-export/, which render/ may not use")]),
    ("a circle of two units",
     {"core/a.h": "", "core/b.h": "", "core/a.cpp": '#include "core/b.h"\n', "core/b.cpp": '#include "core/a.h"\n'},
     [("include circle:", "core/a (core/a.cpp:1) -> core/b (core/b.cpp:1) -> core/a")]),
    ("SDL outside the real host",
     {"platform/display.cpp": "#include <SDL.h>\n"},
     [("platform/display.cpp:1:", "<SDL.h> is SDL2, which platform/ may not use")]),
    ("termios outside the real host",
     {"core/main.cpp": "#include <termios.h>\n"},
     [("core/main.cpp:1:", "<termios.h> is termios, which core/ may not use")]),
    ("libpng outside the export",
     {"render/overview.cpp": "#include <png.h>\n"},
     [("render/overview.cpp:1:", "<png.h> is libpng, which render/ may not use")]),
    ("the platform includes its host",
     {"platform/real_host/window.h": "", "platform/screen.cpp": '#include "platform/real_host/window.h"\n'},
     [("platform/screen.cpp:1:", "is in platform/real_host/, which platform/ may not use")]),
    ("a header of no library the table names",
     {"core/zip.cpp": "#include <zlib.h>\n"},
     [("core/zip.cpp:1:", "<zlib.h> is of no library the table names")]),
    ("a file in no folder of the table",
     {"stray/odd.cpp": "#include <vector>\n"},
     [("stray/odd.cpp:", "is in no folder of README.md's Layout table")]),
]

ALLOWED = {
    "core/main_loop.cpp": '#include "import/sources.h"\n#include "render/overview.h"\n#include <getopt.h>\n',
    "import/sources.h": '#include "platform/file_io.h"\n#include <string>\n',
    "render/overview.h": '#include "core/blocks.h"\n',
    "core/blocks.h": "#include <cstdint>\n",
    "platform/file_io.h": "#include <sys/stat.h>\n",
    "platform/real_host/window.cpp": '#include <SDL.h>\n#include <X11/Xlib.h>\n#include <termios.h>\n'
                                     '#include "platform/file_io.h"\n',
    "parvane-export/png_writer.cpp": '#include <png.h>\n#include "render/overview.h"\n',
    "packaging/icon_pixels.cpp": "#include <png.h>\n",
    "parvane-export/png_writer.h": "",
    "tests/window_test.cpp": '#include <SDL.h>\n#include <gtest/gtest.h>\n#include "parvane-export/png_writer.h"\n',
    "bench/bare_sdl.cpp": "#include <SDL.h>\n",
}


class IncludeRules(unittest.TestCase):
    def check(self, files, readme=None):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            if readme is None:
                shutil.copy(SOURCE_DIR / "README.md", root / "README.md")
                files = {"platform/host.h": "", **files}  # the table names it
            else:
                (root / "README.md").write_text(readme)
            for path, text in files.items():
                (root / path).parent.mkdir(parents=True, exist_ok=True)
                (root / path).write_text(text)
            return include_rules.check(root)

    def test_what_the_table_allows_passes(self):
        self.assertEqual(self.check(ALLOWED), [])

    def test_each_breach_is_named_by_file_and_line(self):
        for name, files, expected in BREACHES:
            with self.subTest(name):
                problems = self.check(files)
                self.assertEqual(len(problems), len(expected), problems)
                for problem, (where, words) in zip(problems, expected):
                    self.assertTrue(problem.startswith(where), problem)
                    self.assertIn(words, problem)

    def test_a_new_row_is_taken_without_code_changes(self):
        readme = ("# x\n\n## Layout\n\n| folder | holds | may use |\n|---|---|---|\n"
                  "| `core/` | the core | `output_files/`, and the C++ and POSIX libraries |\n"
                  "| `output_files/` | a shared rule | the C++ and POSIX libraries |\n"
                  "| `platform/` | the platform | the C++ and POSIX libraries |\n\n## Next\n")
        files = {"output_files/rule.h": "#include <string>\n", "core/main.cpp": '#include "output_files/rule.h"\n',
                 "platform/x.cpp": '#include "output_files/rule.h"\n'}
        self.assertEqual(self.check(files, readme),
                         ['platform/x.cpp:1: "output_files/rule.h" is in output_files/, which platform/ may not use '
                          "(README.md, Layout)"])

    def test_a_may_use_it_cannot_read_fails(self):
        readme = ("## Layout\n\n| folder | holds | may use |\n|---|---|---|\n"
                  "| `core/` | the core | `import/`, the usual things |\n")
        problems = self.check({}, readme)
        self.assertEqual(len(problems), 1)
        self.assertIn("which is no folder of the table", problems[0])
        readme = readme.replace("`import/`, ", "")
        self.assertIn("cannot read 'the usual things'", self.check({}, readme)[0])


if __name__ == "__main__":
    unittest.main()

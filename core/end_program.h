#pragma once

// Closes any open file, puts the start console back and ends the run with status 0.
[[noreturn]] void end_program();

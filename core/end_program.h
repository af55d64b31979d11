#pragma once

// Closes any open file, puts the start console back and ends the run with status 0.
// The viewer's own quiet end (Esc); it is leave_program (platform/program_end.h), the way
// out every end and every program shares, called with status 0 and no message.
[[noreturn]] void end_program();

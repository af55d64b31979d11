/*
 * Ends the run by passing status 0 to leave_program, the shared way out.
 */
#include "core/end_program.h"

#include "platform/program_end.h"

void end_program() { leave_program(0); }

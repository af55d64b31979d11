#pragma once
// Key-to-present latency, measured from inside the real host when the build option
// PARVANE_LATENCY_PROBE is on (tools/measure-host); in normal builds these do nothing.
#ifdef PARVANE_LATENCY_PROBE
// A key press was taken from the window's events.
void probe_key_arrived();
// The news of a finished save went to the viewer, which reads the file now.
void probe_state_saved();
// A changed picture has just been presented: the oldest key not yet shown is now shown,
// and its latency goes to standard error as "parvane: key-to-present-us N"; the picture of
// a save read since is shown, and the time on the monotonic clock goes to standard error
// as "parvane: save-presented-at-us T", for the writer to subtract its close from.
void probe_picture_presented();
#else
inline void probe_key_arrived() {}
inline void probe_state_saved() {}
inline void probe_picture_presented() {}
#endif

#pragma once
// Key-to-present latency, measured from inside the real host when the build option
// PARVANE_LATENCY_PROBE is on (tools/measure-host); in normal builds these do nothing.
#ifdef PARVANE_LATENCY_PROBE
// A key press was taken from the window's events.
void probe_key_arrived();
// A changed picture has just been presented: the oldest key not yet shown is now shown,
// and its latency goes to standard error as "key-to-present-us N".
void probe_picture_presented();
#else
inline void probe_key_arrived() {}
inline void probe_picture_presented() {}
#endif

/*
 * Keeps the time of the oldest unshown key and a flag for an announced save, and writes both to
 * standard error when a changed picture is next presented.
 */
#include "platform/real_host/latency_probe.h"

#ifdef PARVANE_LATENCY_PROBE
#include <cstdio>
#include <ctime>

namespace {
long long pending_key_ns = -1;
bool pending_save = false;

long long now_ns()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}
} // namespace

void probe_key_arrived()
{
    // Later keys keep the earlier time, so the oldest unshown key is the one measured.
    if (pending_key_ns < 0) pending_key_ns = now_ns();
}

void probe_state_saved() { pending_save = true; }

void probe_picture_presented()
{
    if (pending_save) {
        std::fprintf(stderr, "parvane: save-presented-at-us %lld\n", now_ns() / 1000);
        pending_save = false;
    }
    if (pending_key_ns < 0) return;
    std::fprintf(stderr, "parvane: key-to-present-us %lld\n", (now_ns() - pending_key_ns) / 1000);
    pending_key_ns = -1;
}
#endif

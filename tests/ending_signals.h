#pragma once
// The signals that end a writing program, as its tests send them: every one whose default
// action ends a process and that a handler can catch, but SIGXFSZ, which the programs
// ignore so that a file over the size limit fails as a write.
#include <string>
#include <vector>

struct EndingSignal {
    int number;
    std::string line; // what the program leaves on standard error after "PROGRAM: "
};

std::vector<EndingSignal> ending_signals();

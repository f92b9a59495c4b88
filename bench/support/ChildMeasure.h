#pragma once

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

// Runs `measure` in a forked child and returns the seconds it reported (0 on failure). The child
// exits without tearing down what it built, so that only the measured work is in the figure, and
// every measurement starts from the same fresh process.
template <class Measure>
double measureInChild(Measure measure) {
    int channel[2];
    if (pipe(channel) != 0) return 0;
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const double seconds = measure();
        std::fflush(stdout);
        const ssize_t written = write(channel[1], &seconds, sizeof seconds);
        _exit(written == sizeof seconds ? 0 : 1);
    }
    close(channel[1]);
    double seconds = 0;
    if (child < 0 || read(channel[0], &seconds, sizeof seconds) != sizeof seconds) seconds = 0;
    close(channel[0]);
    if (child > 0) waitpid(child, nullptr, 0);
    return seconds;
}

}  // namespace bench

#pragma once
#include <csignal>

// Past the file-size limit (ulimit -f) the kernel ends a writing program with SIGXFSZ: no
// message, and half-made copies or a hot journal left behind. Ignored, the write fails with
// EFBIG instead and takes the program's usual error path. Every program calls this first.
inline void letWritesPastTheFileSizeLimitFail()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

// OS.h - atomic operations on 32-bit integers.
#ifndef DORVANE_OS_H
#define DORVANE_OS_H

#include "SupportDefs.h"

// Adds `value` to `*target` atomically and returns the value it held
// before. Safe from any thread.
DV_API int32 atomic_add(int32* target, int32 value);

#endif // DORVANE_OS_H

/*
 * Adds atomically through a compiler builtin, without a lock here.
 */
#include "OS.h"

int32 atomic_add(int32* target, int32 value)
{
	// Sequentially consistent order; adding -1 to 1 returns 1, leaves 0.
	return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}

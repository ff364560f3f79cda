// A plugin that runtime_host loads with dlopen once it runs on the core.
#include "RuntimeUse.h"

extern "C" __attribute__((visibility("default"))) int RunPlugin(char* text, size_t size)
{
	return UseTheRuntime(text, size);
}

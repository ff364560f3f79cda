// A program on the shared core linked with -static-libstdc++: its own copy
// of the C++ runtime casts and catches the core's classes.
#include "RuntimeUse.h"

int main()
{
	char text[64] = "";
	const int wrong = UseTheRuntime(text, sizeof text);
	std::puts(text);
	return wrong;
}

// Leaks one block on purpose; LeakSanitizerReportsLeaks expects a report.
#include <cstdio>
#include <cstdlib>

int main()
{
	void* volatile lost = std::malloc(64);
	lost = nullptr;
	std::puts("leaked 64 bytes");
	return 0;
}

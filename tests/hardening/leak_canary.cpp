// Leaks one block on purpose; hardening.leak_sanitizer_reports_leaks expects a report.
#include <cstdio>
#include <cstdlib>

void* volatile lost;

int main()
{
	lost = std::malloc(64);
	lost = nullptr;
	std::puts("leaked 64 bytes");
	return 0;
}

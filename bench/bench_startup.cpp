// Start-up: examples/dates.cpp, a program that computes with dates only,
// written as people write it (its strings alive across printf), and links
// the shared core library, beside the same program written on std::chrono
// (startup_chrono.cpp): with std::string, as people write it, and with
// std::cout, both of which load the C++ runtime as the core's program
// does; and, in a group of its own, printing with printf from no object at
// all, which loads the C library alone and shows what the C++ runtime
// costs. Each iteration of every benchmark starts all four programs in
// turn and counts the time of its own, from the spawn to the end of the
// wait; running the others in between keeps the four in step, so each sees
// the same state of the machine and of the page cache. Output goes to
// /dev/null.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {

const char* const kPrograms[] = {STARTUP_CORE, STARTUP_CHRONO_STRING, STARTUP_CHRONO_IOSTREAM,
                                 STARTUP_CHRONO};
constexpr int kCount = sizeof kPrograms / sizeof kPrograms[0];

// Runs program to its end; the seconds it took.
double Run(const char* program)
{
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
	char* argv[] = {const_cast<char*>(program), nullptr};
	const auto start = std::chrono::steady_clock::now();
	pid_t pid = 0;
	int status = 0;
	if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0 ||
	    waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
		std::fprintf(stderr, "%s did not run to a clean end\n", program);
		std::abort();
	}
	const auto end = std::chrono::steady_clock::now();
	posix_spawn_file_actions_destroy(&actions);
	return std::chrono::duration<double>(end - start).count();
}

// Times kPrograms[mine], the others run just before it.
void Alternate(benchmark::State& state, int mine)
{
	for (auto _ : state) {
		for (int i = 1; i < kCount; ++i)
			Run(kPrograms[(mine + i) % kCount]);
		state.SetIterationTime(Run(kPrograms[mine]));
	}
}

void BM_Core_Startup(benchmark::State& state)
{
	Alternate(state, 0);
}
BENCHMARK(BM_Core_Startup)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Peer_ChronoString_Startup(benchmark::State& state)
{
	Alternate(state, 1);
}
BENCHMARK(BM_Peer_ChronoString_Startup)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Peer_ChronoIostream_Startup(benchmark::State& state)
{
	Alternate(state, 2);
}
BENCHMARK(BM_Peer_ChronoIostream_Startup)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Peer_ChronoPrintf_CLibraryStartup(benchmark::State& state)
{
	Alternate(state, 3);
}
BENCHMARK(BM_Peer_ChronoPrintf_CLibraryStartup)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

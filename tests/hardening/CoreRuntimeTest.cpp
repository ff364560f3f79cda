// The core's classes through the C++ runtime where it comes from elsewhere
// than the program's own start: a plugin loaded with dlopen by a program
// that started on the core alone (runtime_host, runtime_plugin), and a
// program with a static copy of the runtime (runtime_static). Each casts,
// throws, catches and deletes CDateString and CTimeString objects
// (RuntimeUse.h), once with the dynamic loader binding the references when
// they are first called and once at load (LD_BIND_NOW=1, as a program
// linked with -z now does).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
	int status = -1; // the exit status, or -1 when the program did not exit
	std::string output;
};

// Runs the program with its arguments, with LD_BIND_NOW=1 when bindNow and
// without LD_BIND_NOW otherwise; standard output and error together.
Outcome Run(std::vector<std::string> command, bool bindNow)
{
	std::vector<char*> env;
	for (char** entry = environ; *entry != nullptr; ++entry) {
		if (std::strncmp(*entry, "LD_BIND_NOW=", 12) != 0)
			env.push_back(*entry);
	}
	char bind[] = "LD_BIND_NOW=1";
	if (bindNow)
		env.push_back(bind);
	env.push_back(nullptr);
	std::vector<char*> argv;
	for (std::string& word : command)
		argv.push_back(word.data());
	argv.push_back(nullptr);

	Outcome outcome;
	int out[2];
	if (pipe(out) != 0)
		return outcome;
	posix_spawn_file_actions_t actions;
	posix_spawn_file_actions_init(&actions);
	posix_spawn_file_actions_adddup2(&actions, out[1], 1);
	posix_spawn_file_actions_adddup2(&actions, out[1], 2);
	posix_spawn_file_actions_addclose(&actions, out[0]);
	pid_t pid = 0;
	const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
	posix_spawn_file_actions_destroy(&actions);
	close(out[1]);
	char buffer[4096];
	for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
		outcome.output.append(buffer, size_t(n));
	close(out[0]);
	int status = 0;
	if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
		outcome.status = WEXITSTATUS(status);
	return outcome;
}

void ExpectEveryBindingWorks(const std::vector<std::string>& command)
{
	for (const bool bindNow : {false, true}) {
		SCOPED_TRACE(bindNow ? "LD_BIND_NOW=1" : "lazy binding");
		const Outcome outcome = Run(command, bindNow);
		EXPECT_EQ(outcome.status, 0) << outcome.output;
		EXPECT_EQ(outcome.output, "9.November.2024 9:05:07\n");
	}
}

TEST(CoreRuntime, PluginLoadedAfterTheCoreCastsThrowsAndDeletes)
{
	ExpectEveryBindingWorks({RUNTIME_HOST, RUNTIME_PLUGIN});
}

TEST(CoreRuntime, ProgramOnAStaticRuntimeCastsAndCatches)
{
	ExpectEveryBindingWorks({RUNTIME_STATIC});
}

TEST(CoreRuntime, ProgramsOwnOperatorNewGetsTheCoresBlocks)
{
	ExpectEveryBindingWorks({RUNTIME_NEW});
}

} // namespace

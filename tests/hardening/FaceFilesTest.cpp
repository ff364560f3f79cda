// The face files a user may have. Each row puts one kind of file where the
// clock control looks for its face and runs face_probe against it in a
// fresh process. Every hostile file must give the blank face, print
// nothing, end well inside the watchdog, and building the control over it
// must take no more than a fixed margin above what it takes with no face
// file of the user's (when the installed face is read): a picture that lies
// about its size is refused from its header, before its pixels are
// allocated. The probe counts only the control's own memory, not the
// toolkit's start-up, so the figure is the same on every run whatever else
// the machine does. One readable picture is among the rows, and a missing
// face gives the installed one, so a probe that always reported the blank
// face would fail.
#include "Pictures.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using pictures::BmpHeader;
using pictures::Png;

void Write(const fs::path& p, const std::vector<uint8_t>& bytes)
{
	FILE* f = std::fopen(p.c_str(), "wb");
	ASSERT_NE(f, nullptr) << p;
	if (!bytes.empty()) {
		ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
	}
	ASSERT_EQ(std::fclose(f), 0);
}

// ---- running the probe ------------------------------------------------------

struct Outcome {
	int status = -1;   // exit status, or -1 when it did not exit normally
	bool hung = false; // killed by the watchdog
	bool setupFailed = false;
	std::string output; // standard output and error together
	double seconds = 0;
	long memoryKiB = -1; // what building the control took; -1 when the probe did not say
};

constexpr int kWatchdogSeconds = 30;
constexpr int kSetupFailed = 125;

Outcome RunProbe(const fs::path& home, bool unprivileged)
{
	// A runtime directory of the probe's own, as a desktop session has, so
	// that the toolkit has nothing to say about its absence; it is the
	// probe's cache directory too, where the font library writes its cache
	// when the system's is out of date, instead of complaining that it has
	// nowhere to write.
	const bool drop = unprivileged && geteuid() == 0;
	const fs::path runtime = home / (drop ? "runtime-nobody" : "runtime");
	fs::create_directory(runtime);
	fs::permissions(runtime, fs::perms::owner_all);
	Outcome r;
	if (drop && chown(runtime.c_str(), 65534, 65534) != 0) {
		r.setupFailed = true;
		return r;
	}

	std::vector<std::string> env;
	for (char** e = environ; *e; ++e) {
		std::string v = *e;
		if (v.rfind("HOME=", 0) != 0 && v.rfind("XDG_CONFIG_HOME=", 0) != 0 &&
		    v.rfind("XDG_DATA_DIRS=", 0) != 0 && v.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
		    v.rfind("XDG_CACHE_HOME=", 0) != 0 && v.rfind("QT_QPA_PLATFORM=", 0) != 0)
			env.push_back(v);
	}
	env.push_back("HOME=" + home.string());
	env.push_back("XDG_DATA_DIRS=" + (home / "share").string());
	env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
	env.push_back("XDG_CACHE_HOME=" + runtime.string());
	env.push_back("QT_QPA_PLATFORM=offscreen");
	std::vector<char*> envp;
	for (auto& v : env)
		envp.push_back(v.data());
	envp.push_back(nullptr);
	std::string probe = FACE_PROBE;
	const fs::path memoryFile = runtime / "memory";
	std::string memoryArg = memoryFile.string();
	char* argv[] = {probe.data(), memoryArg.data(), nullptr};

	int out[2];
	if (pipe2(out, O_CLOEXEC) != 0) {
		r.setupFailed = true;
		return r;
	}
	auto start = std::chrono::steady_clock::now();
	pid_t pid = fork();
	if (pid == 0) {
		dup2(out[1], 1);
		dup2(out[1], 2);
		if (drop) {
			// Root reads every file; the unreadable face needs a user that
			// the permission bits apply to.
			if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)
				_exit(kSetupFailed);
			// The home lies below TMPDIR, which that user may not enter.
			if (access(runtime.c_str(), W_OK | X_OK) != 0)
				_exit(kSetupFailed);
		}
		execve(argv[0], argv, envp.data());
		_exit(kSetupFailed);
	}
	close(out[1]);
	if (pid < 0) {
		close(out[0]);
		r.setupFailed = true;
		return r;
	}
	auto deadline = start + std::chrono::seconds(kWatchdogSeconds);
	char buf[4096];
	for (;;) {
		auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
		                deadline - std::chrono::steady_clock::now())
		                .count();
		if (left <= 0) {
			r.hung = true;
			kill(pid, SIGKILL);
			break;
		}
		pollfd pfd{out[0], POLLIN, 0};
		if (poll(&pfd, 1, int(left)) <= 0)
			continue;
		ssize_t n = read(out[0], buf, sizeof buf);
		if (n <= 0)
			break;
		r.output.append(buf, size_t(n));
	}
	close(out[0]);
	int status = 0;
	while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
	}
	r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	// The probe's own count: the rusage of a forked child would count the
	// pages it shared with this process before exec.
	if (FILE* f = std::fopen(memoryFile.c_str(), "r")) {
		if (std::fscanf(f, "%ld", &r.memoryKiB) != 1)
			r.memoryKiB = -1;
		std::fclose(f);
	}
	if (WIFEXITED(status)) {
		r.status = WEXITSTATUS(status);
		r.setupFailed = r.status == kSetupFailed;
	}
	return r;
}

// ---- the rows ---------------------------------------------------------------

struct Face {
	const char* name;
	// Puts the file at `face` (its directory exists, except for "missing").
	std::function<void(const fs::path& face)> make;
	bool blank = true;
	bool unprivileged = false;
};

std::vector<uint8_t> RandomBytes(size_t n)
{
	std::vector<uint8_t> out(n);
	uint64_t x = 0x9e3779b97f4a7c15ull;
	for (auto& b : out) {
		x ^= x << 13;
		x ^= x >> 7;
		x ^= x << 17;
		b = uint8_t(x);
	}
	return out;
}

const Face kFaces[] = {
    // Nothing at the user's path: the installed face (in the probe's data
    // folder) is read instead.
    {"missing",
     [](const fs::path& face) {
	     const fs::path root = face.parent_path().parent_path().parent_path().parent_path();
	     fs::remove_all(face.parent_path().parent_path());
	     fs::create_directories(root / "share" / "Dorvane" / "faces");
	     Write(root / "share" / "Dorvane" / "faces" / "default_face", Png(83, 83));
     },
     false},
    {"readable_picture", [](const fs::path& face) { Write(face, Png(83, 83)); }, false},
    {"directory", [](const fs::path& face) { fs::create_directory(face); }},
    {"fifo", [](const fs::path& face) { ASSERT_EQ(mkfifo(face.c_str(), 0644), 0); }},
    {"device", [](const fs::path& face) { fs::create_symlink("/dev/zero", face); }},
    {"symlink_loop",
     [](const fs::path& face) {
	     fs::create_symlink("loop", face);
	     fs::create_symlink("default_face", face.parent_path() / "loop");
     }},
    {"no_read_permission",
     [](const fs::path& face) {
	     Write(face, Png(83, 83));
	     fs::permissions(face, fs::perms::none);
     },
     true, true},
    {"empty", [](const fs::path& face) { Write(face, {}); }},
    {"truncated",
     [](const fs::path& face) {
	     auto png = Png(83, 83);
	     png.resize(png.size() / 2);
	     Write(face, png);
     }},
    {"random_bytes", [](const fs::path& face) { Write(face, RandomBytes(64 * 1024)); }},
    {"png_claiming_100000_square",
     [](const fs::path& face) { Write(face, Png(8, 8, 100000, 100000)); }},
    {"bmp_claiming_100000_square",
     [](const fs::path& face) { Write(face, BmpHeader(100000, 100000)); }},
    {"one_gibibyte",
     [](const fs::path& face) {
	     // A readable picture at the front, then a hole up to 1 GiB: a
	     // reader that takes it whole would show a face, or run out of
	     // memory on the way.
	     Write(face, Png(83, 83));
	     ASSERT_EQ(truncate(face.c_str(), off_t(1) << 30), 0);
     }},
};

void PrintTo(const Face& face, std::ostream* os)
{
	*os << face.name;
}

class FaceFiles : public testing::TestWithParam<Face> {
protected:
	void SetUp() override
	{
		fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
		                          fs::perms::others_read | fs::perms::others_exec);
		fs::path faces = root / ".config" / "Dorvane" / "faces";
		fs::create_directories(faces);
		for (fs::path p = faces; p != root; p = p.parent_path())
			fs::permissions(p, fs::perms::owner_all | fs::perms::group_read |
			                       fs::perms::group_exec | fs::perms::others_read |
			                       fs::perms::others_exec);
		face = faces / "default_face";
	}
	// The memory the control takes with no face file of the user's: the
	// smaller of two runs, measured once per test program.
	static long BaselineKiB(const fs::path& emptyHome)
	{
		static long baseline = -1;
		if (baseline < 0)
			baseline = std::min(RunProbe(emptyHome, false).memoryKiB,
			                    RunProbe(emptyHome, false).memoryKiB);
		return baseline;
	}

	// The probe's home: readable by the unprivileged user.
	dvtest::TempDir temp{"face-files"};
	const fs::path root = temp.Path();
	fs::path face;
};

TEST_P(FaceFiles, GivesTheExpectedFaceQuietlyAndQuickly)
{
	const Face& row = GetParam();
	fs::path empty = root / "empty-home";
	fs::create_directory(empty);
	const long baseline = BaselineKiB(empty);
	ASSERT_NO_FATAL_FAILURE(row.make(face));

	Outcome r = RunProbe(root, row.unprivileged);
	if (r.setupFailed && row.unprivileged)
		GTEST_SKIP() << "cannot run the probe as an unprivileged user here";
	ASSERT_FALSE(r.setupFailed) << "could not start " << FACE_PROBE;
	std::printf("face %-28s %6.2f s  control %6ld KiB (no face file: %ld KiB)\n", row.name,
	            r.seconds, r.memoryKiB, baseline);
	RecordProperty("seconds", std::to_string(r.seconds));
	RecordProperty("memory_kib", std::to_string(r.memoryKiB));

	EXPECT_FALSE(r.hung) << "the probe did not end within " << kWatchdogSeconds << " s";
	EXPECT_EQ(r.status, row.blank ? 0 : 1)
	    << (row.blank ? "expected the blank face" : "expected the face from the file");
	EXPECT_EQ(r.output, "") << "the probe printed something";
	// Bounded memory: what the face adds over no face at all. A readable
	// face of the largest size let through would take 64 MiB.
	ASSERT_GE(baseline, 0) << "the probe did not report its memory";
	EXPECT_GE(r.memoryKiB, 0) << "the probe did not report its memory";
	EXPECT_LT(r.memoryKiB, baseline + 16 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Hostile, FaceFiles, testing::ValuesIn(kFaces),
                         [](const testing::TestParamInfo<Face>& info) {
	                         return std::string(info.param.name);
                         });

} // namespace

/*
 * Turns a directory constant into an absolute path taken from the environment, with the account
 * entry as a second source for the home directory. An empty string from the helpers means that no
 * home was found, and find_directory() turns it into B_ENTRY_NOT_FOUND. Directories are made only
 * on request, before the result is stored in the caller's BPath.
 */
#include "FindDirectory.h"

#include "Path.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool IsAbsolute(const char* path)
{
	return path != nullptr && path[0] == '/';
}

std::string HomeDirectory()
{
	const char* home = getenv("HOME");
	if (IsAbsolute(home))
		return home;
	// sysconf() gives -1 when the system names no limit; 16384 bytes are used then.
	long size = sysconf(_SC_GETPW_R_SIZE_MAX);
	std::vector<char> buffer(size_t(size > 0 ? size : 16384));
	struct passwd entry;
	struct passwd* found = nullptr;
	if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
	    found != nullptr && IsAbsolute(found->pw_dir))
		return found->pw_dir;
	return std::string();
}

// The XDG variable when it holds an absolute path, else the home directory
// with `fallback` appended.
std::string XdgDirectory(const char* variable, const char* fallback)
{
	const char* value = getenv(variable);
	if (IsAbsolute(value))
		return value;
	const std::string home = HomeDirectory();
	// An empty home stays empty, so that no path such as "/.config" is built at the root.
	return home.empty() ? home : home + "/" + fallback;
}

bool MakeDirectories(const std::string& path)
{
	// Starting at 1 skips the root slash: "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4.
	for (size_t i = 1; i <= path.size(); i++) {
		if (i < path.size() && path[i] != '/')
			continue;
		const std::string prefix = path.substr(0, i);
		if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST)
			return false;
	}
	// EEXIST is also reported for a plain file, so the end result must prove to be a directory.
	struct stat st;
	return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

status_t find_directory(directory_which which, BPath* path, bool createIt, BVolume* /*volume*/)
{
	if (path == nullptr)
		return B_BAD_VALUE;
	path->Unset();
	std::string dir;
	switch (which) {
	case B_USER_DIRECTORY:
		dir = HomeDirectory();
		break;
	case B_USER_SETTINGS_DIRECTORY:
		dir = XdgDirectory("XDG_CONFIG_HOME", ".config");
		break;
	case B_USER_DATA_DIRECTORY:
		dir = XdgDirectory("XDG_DATA_HOME", ".local/share");
		break;
	case B_USER_CACHE_DIRECTORY:
		dir = XdgDirectory("XDG_CACHE_HOME", ".cache");
		break;
	case B_SYSTEM_TEMP_DIRECTORY: {
		const char* tmp = getenv("TMPDIR");
		dir = IsAbsolute(tmp) ? tmp : "/tmp";
		break;
	}
	default:
		return B_BAD_VALUE;
	}
	if (dir.empty())
		return B_ENTRY_NOT_FOUND;
	if (createIt && !MakeDirectories(dir))
		return B_ENTRY_NOT_FOUND;
	const status_t status = path->SetTo(dir.c_str());
	return status == B_OK ? B_OK : B_ENTRY_NOT_FOUND;
}

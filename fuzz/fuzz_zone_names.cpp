// Fuzzed names through CTimeZone::Named(), as names typed by users arrive.
//
// While the library runs, the program's own open, openat and fopen (and their 64-bit forms) stand
// in front of the C library's, so every file the library or Abseil opens
// passes through them: a path outside the zone folder aborts the run. A
// refused name must give UTC; an accepted one must be a name of the
// database's list and give back its own name.
#include <CTimeZone.h>
#include <CZonedTime.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <vector>

namespace {

std::string folder;
bool watching = false;

void Check(const char* path)
{
	if (!watching || path == nullptr)
		return;
	// The folder itself, or a path inside it without a ".." part.
	const size_t n = folder.size();
	const bool inside = std::strncmp(path, folder.c_str(), n) == 0 &&
	                    (path[n] == '/' || path[n] == '\0') && std::strstr(path, "/..") == nullptr;
	if (!inside) {
		std::fprintf(stderr, "a name opened %s, outside the zone folder %s\n", path,
		             folder.c_str());
		std::abort();
	}
}

template <typename F>
F Next(const char* name)
{
	return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {
int open(const char* path, int flags, ...)
{
	Check(path);
	va_list ap;
	va_start(ap, flags);
	const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(ap, mode_t) : 0;
	va_end(ap);
	static auto real = Next<int (*)(const char*, int, ...)>("open");
	return real(path, flags, mode);
}
int open64(const char* path, int flags, ...)
{
	Check(path);
	va_list ap;
	va_start(ap, flags);
	const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(ap, mode_t) : 0;
	va_end(ap);
	static auto real = Next<int (*)(const char*, int, ...)>("open64");
	return real(path, flags, mode);
}
int openat(int dir, const char* path, int flags, ...)
{
	Check(path);
	va_list ap;
	va_start(ap, flags);
	const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(ap, mode_t) : 0;
	va_end(ap);
	static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
	return real(dir, path, flags, mode);
}
FILE* fopen(const char* path, const char* mode)
{
	Check(path);
	static auto real = Next<FILE* (*)(const char*, const char*)>("fopen");
	return real(path, mode);
}
FILE* fopen64(const char* path, const char* mode)
{
	Check(path);
	static auto real = Next<FILE* (*)(const char*, const char*)>("fopen64");
	return real(path, mode);
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static const std::vector<std::string> names = [] {
		const char* dir = std::getenv("TZDIR");
		folder = dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
		return CTimeZone::Zones();
	}();
	// The bytes as a name, NUL bytes and all: a const char* ends at the
	// first, so what follows one never reaches the library.
	const std::string name(reinterpret_cast<const char*>(data), size);
	bool ok = false;
	// Only the library's opens are watched, not libFuzzer's own files.
	watching = true;
	const CTimeZone zone = CTimeZone::Named(name.c_str(), &ok);
	zone.At(CInstant::FromUnixSeconds(static_cast<int64>(size) * 977777777));
	watching = false;
	const std::string read(name.c_str());
	const bool listed = std::binary_search(names.begin(), names.end(), read);
	if (ok != listed ||
	    (ok ? std::strcmp(zone.Name(), read.c_str()) != 0 : !(zone == CTimeZone::Utc()))) {
		std::fprintf(stderr, "Named(\"%s\"): ok %d, listed %d, name %s\n", read.c_str(), ok, listed,
		             zone.Name());
		std::abort();
	}
	return 0;
}

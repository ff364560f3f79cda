// ZoneDatabase.cpp - the list of the database's names, and the loaded zones.
//
// The list is read once, from tzdata.zi (its Z and L lines) or, where the
// folder has none, from the folder's files that begin as zone files do.
// Every listed name has a slot of its own, an atomic pointer that is null
// until the zone is loaded: a thread that finds the slot filled takes it
// without a lock; one that finds it empty loads the zone under a mutex,
// so each zone is read once, and publishes it with a release store. The
// loaded zones live until the process ends.
#include "ZoneDatabase.h"

#include "ZoneTable.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace dorvane_zone {

namespace {

struct Database {
	std::string folder;
	std::vector<std::string> names;
	std::string version;
	std::unique_ptr<std::atomic<const CTimeZone::Data*>[]> slots;
	std::mutex loading;
};

void ReadList(const std::string& folder, std::vector<std::string>* names, std::string* version)
{
	FILE* f = std::fopen((folder + "/tzdata.zi").c_str(), "re");
	if (f == nullptr)
		return;
	char line[1024];
	while (std::fgets(line, sizeof line, f) != nullptr) {
		if (std::strncmp(line, "# version ", 10) == 0) {
			std::string v(line + 10);
			while (!v.empty() && (v.back() == '\n' || v.back() == '\r' || v.back() == ' '))
				v.pop_back();
			*version = v;
			continue;
		}
		// "Z name ..." and "L target name".
		if ((line[0] != 'Z' && line[0] != 'L') || line[1] != ' ')
			continue;
		char* fields[3] = {};
		int n = 0;
		char* save = nullptr;
		for (char* tok = strtok_r(line + 2, " \t\n", &save); tok != nullptr && n < 3;
		     tok = strtok_r(nullptr, " \t\n", &save))
			fields[n++] = tok;
		const char* name = line[0] == 'Z' ? fields[0] : fields[1];
		if (name != nullptr)
			names->emplace_back(name);
	}
	std::fclose(f);
}

bool IsZoneFile(const std::string& path)
{
	const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
	if (fd < 0)
		return false;
	char magic[4];
	const bool zone = ::read(fd, magic, 4) == 4 && std::memcmp(magic, "TZif", 4) == 0;
	::close(fd);
	return zone;
}

// The zone files below folder/prefix, by their names relative to folder.
void WalkFolder(const std::string& folder, const std::string& prefix, int depth,
                std::vector<std::string>* names)
{
	if (depth > 4)
		return;
	DIR* dir = ::opendir((folder + "/" + prefix).c_str());
	if (dir == nullptr)
		return;
	while (const dirent* entry = ::readdir(dir)) {
		if (entry->d_name[0] == '.')
			continue;
		const std::string name = prefix.empty() ? entry->d_name : prefix + "/" + entry->d_name;
		const std::string path = folder + "/" + name;
		struct stat st;
		if (::lstat(path.c_str(), &st) != 0)
			continue;
		if (S_ISDIR(st.st_mode))
			WalkFolder(folder, name, depth + 1, names);
		else if (S_ISREG(st.st_mode) && IsZoneFile(path))
			names->push_back(name);
	}
	::closedir(dir);
}

Database& TheDatabase()
{
	static Database* db = [] {
		auto* d = new Database;
		const char* dir = std::getenv("TZDIR");
		d->folder = dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo";
		ReadList(d->folder, &d->names, &d->version);
		if (d->names.empty())
			WalkFolder(d->folder, "", 0, &d->names);
		if (d->version.empty()) {
			if (FILE* f = std::fopen((d->folder + "/+VERSION").c_str(), "re")) {
				char v[64] = {};
				if (std::fgets(v, sizeof v, f) != nullptr) {
					d->version = v;
					while (!d->version.empty() &&
					       (d->version.back() == '\n' || d->version.back() == ' '))
						d->version.pop_back();
				}
				std::fclose(f);
			}
		}
		// Only names that pass the plain checks may ever reach a file.
		d->names.erase(std::remove_if(d->names.begin(), d->names.end(),
		                              [](const std::string& n) {
			                              size_t length;
			                              return !PlausibleName(n.c_str(), &length);
		                              }),
		               d->names.end());
		std::sort(d->names.begin(), d->names.end());
		d->names.erase(std::unique(d->names.begin(), d->names.end()), d->names.end());
		d->slots.reset(new std::atomic<const CTimeZone::Data*>[d->names.size()]);
		for (size_t i = 0; i < d->names.size(); ++i)
			d->slots[i].store(nullptr, std::memory_order_relaxed);
		return d;
	}();
	return *db;
}

} // namespace

const std::string& Folder()
{
	return TheDatabase().folder;
}
const std::vector<std::string>& Names()
{
	return TheDatabase().names;
}
const std::string& Version()
{
	return TheDatabase().version;
}

bool PlausibleName(const char* name, size_t* length)
{
	// strnlen: a name longer than the bound is not read to its end.
	const size_t n = strnlen(name, 256);
	*length = n;
	if (n == 0 || n > 255 || name[0] == '/')
		return false;
	size_t partStart = 0;
	for (size_t i = 0; i <= n; ++i) {
		const char c = i < n ? name[i] : '/';
		if (c == '/') {
			const size_t part = i - partStart;
			if (part == 0 || (part == 1 && name[partStart] == '.') ||
			    (part == 2 && name[partStart] == '.' && name[partStart + 1] == '.'))
				return false;
			partStart = i + 1;
			continue;
		}
		const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
		                     (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '+' || c == '.';
		if (!allowed)
			return false;
	}
	return true;
}

const CTimeZone::Data* Find(const char* name)
{
	size_t length;
	if (name == nullptr || !PlausibleName(name, &length))
		return nullptr;
	Database& db = TheDatabase();
	// Binary search on the sorted list, comparing without a copy.
	size_t lo = 0, hi = db.names.size();
	while (lo < hi) {
		const size_t mid = lo + (hi - lo) / 2;
		const int c = db.names[mid].compare(0, std::string::npos, name, length);
		if (c < 0)
			lo = mid + 1;
		else
			hi = mid;
	}
	if (lo == db.names.size() || db.names[lo].compare(0, std::string::npos, name, length) != 0)
		return nullptr;
	std::atomic<const CTimeZone::Data*>& slot = db.slots[lo];
	if (const CTimeZone::Data* loaded = slot.load(std::memory_order_acquire))
		return loaded;
	std::lock_guard<std::mutex> lock(db.loading);
	if (const CTimeZone::Data* loaded = slot.load(std::memory_order_relaxed))
		return loaded;
	const CTimeZone::Data* data = LoadFromDatabase(db.names[lo]);
	// A listed name whose file cannot be read stays unloaded; its slot is
	// tried again on the next call.
	if (data != nullptr)
		slot.store(data, std::memory_order_release);
	return data;
}

const CTimeZone::Data* Rule(const std::string& text)
{
	static std::mutex mutex;
	static auto* rules = new std::map<std::string, const CTimeZone::Data*>;
	std::lock_guard<std::mutex> lock(mutex);
	auto it = rules->find(text);
	if (it != rules->end())
		return it->second;
	const CTimeZone::Data* data = LoadFromRule(text);
	if (data != nullptr)
		rules->emplace(text, data);
	return data;
}

const char* Intern(const std::string& text)
{
	static std::mutex mutex;
	static auto* texts = new std::set<std::string>;
	std::lock_guard<std::mutex> lock(mutex);
	return texts->insert(text).first->c_str();
}

} // namespace dorvane_zone

// ZoneDatabase.h - the zone folder's list of names and the zones loaded
// from it, once per process.
#ifndef DORVANE_ZONE_DATABASE_H
#define DORVANE_ZONE_DATABASE_H

#include "CTimeZone.h"

#include <string>
#include <vector>

namespace dorvane_zone {

// The zone folder: TZDIR when set and not empty, else /usr/share/zoneinfo,
// as read at the first use.
const std::string& Folder();
// The names of the database's zones and links, sorted.
const std::vector<std::string>& Names();
// The release of the database ("2025b"), or "".
const std::string& Version();
// Whether a name passes the checks that need no list: not empty, at most
// 255 bytes, not absolute, no "." or ".." part, no empty part, and only
// the bytes zone names use.
bool PlausibleName(const char* name, size_t* length);
// The loaded zone of a listed name, loading it the first time; null for a
// name that is not listed or cannot be read. Lock-free once loaded.
const CTimeZone::Data* Find(const char* name);
// The zone of a POSIX TZ rule, built once per distinct text; null when the
// text is not a rule.
const CTimeZone::Data* Rule(const std::string& text);
// A text that lives as long as the process, shared by equal ones: the
// names and abbreviations of the fixed offsets.
const char* Intern(const std::string& text);

} // namespace dorvane_zone

#endif // DORVANE_ZONE_DATABASE_H

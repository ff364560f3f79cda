// A program on the installed zone library: an instant in Berlin, and a
// wall-clock time that the start of summer time skips.
#include <Dorvane/CInstant.h>
#include <Dorvane/CTimeZone.h>
#include <Dorvane/CZonedTime.h>

#include <cstdio>

int main()
{
	bool ok = false;
	const CTimeZone berlin = CTimeZone::Named("Europe/Berlin", &ok);
	const CZonedTime t = berlin.At(CInstant::FromUnixSeconds(1731157509));
	const CTimeZone::Resolution gap = berlin.Resolve(CDate(30, 3, 2025), CTime(0, 2, 30, 0));
	std::printf("%s %d-%02d-%02d %02d:%02d:%02d %s %d %s\n", ok ? berlin.Name() : "?",
	            t.Date().Year(), t.Date().Month(), t.Date().Day(), t.Time().Hour(),
	            t.Time().Minute(), t.Time().Second(), t.Abbreviation(), t.Offset(),
	            gap.kind == CTimeZone::Kind::Skipped ? "skipped" : "not skipped");
	return ok ? 0 : 1;
}

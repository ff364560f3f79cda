// worldclock.cpp - moments in time zones, built against an installed
// Dorvane (the zone library, Dorvane::Zone or dorvane-zone).
//
// It prints the time in three zones, finds the instant of a meeting in
// Berlin through a gap and an overlap of the clocks, and reads and writes
// RFC 3339 texts:
//
//   worldclock          the three zones now, then the rest
//   worldclock --quit   the three zones at a fixed instant instead of now,
//                       so that the whole output is always the same
#include <Dorvane/CInstant.h>
#include <Dorvane/CTimeZone.h>
#include <Dorvane/CZonedString.h>
#include <Dorvane/CZonedTime.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
	const bool fixed = argc > 1 && std::strcmp(argv[1], "--quit") == 0;
	CZonedString text, utc; // two, for two texts in one printf

	// Now, in three zones.
	const CInstant now = fixed ? CInstant::FromUnixSeconds(1731157509) : CInstant::Now();
	for (const char* name : {"America/New_York", "Europe/Berlin", "Asia/Tokyo"}) {
		const CZonedTime there = CTimeZone::Named(name).At(now);
		std::printf("%-16s %s\n", name,
		            text.Format(there, "%isodate% %isotime% %zone% (%offset%)").String());
	}

	// A meeting at a wall-clock time in Berlin: 2:30 on 30 March 2025 is
	// skipped (the clocks go from 2:00 to 3:00), 2:30 on 26 October 2025
	// comes twice (from 3:00 back to 2:00).
	const CTimeZone berlin = CTimeZone::Named("Europe/Berlin");
	const struct {
		CDate date;
		CTimeZone::Choice choice;
		const char* how;
	} meetings[] = {
	    {CDate(30, 3, 2025), CTimeZone::Choice::Compatible, "compatible"},
	    {CDate(30, 3, 2025), CTimeZone::Choice::Reject, "rejected"},
	    {CDate(26, 10, 2025), CTimeZone::Choice::Earlier, "earlier"},
	    {CDate(26, 10, 2025), CTimeZone::Choice::Later, "later"},
	};
	for (const auto& meeting : meetings) {
		CInstant instant;
		if (berlin.ToInstant(meeting.date, CTime(0, 2, 30, 0), meeting.choice, &instant))
			std::printf("Meeting %s: %s, %s\n", meeting.how,
			            text.Format(berlin.At(instant), nullptr).String(),
			            utc.Format(CTimeZone::Utc().At(instant), nullptr).String());
		else
			std::printf("Meeting %s: no such time\n", meeting.how);
	}

	// RFC 3339 in and out: read a text with its offset, print it in Tokyo.
	CZonedTime read;
	if (text.Parse("2024-11-09t14:05:09.25+01:00", nullptr, &read)) {
		const CZonedTime tokyo = CTimeZone::Named("Asia/Tokyo").At(read.Instant());
		std::printf("Read %s, in Tokyo %s\n", text.Format(read, "%isodatetime%").String(),
		            utc.Format(tokyo, "%isodate%T%isotime%.%frac3%%offsetz%").String());
	}
	if (!text.Parse("2016-12-31T23:59:60Z", nullptr, &read))
		std::printf("A leap second names no instant\n");
	return 0;
}

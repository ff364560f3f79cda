// CInstant and CZonedTime in fmt, std::format and on streams
// (DorvaneZoneFormat.h), and std::hash of CInstant beside them.
#include <CInstant.h>
#include <CTimeZone.h>
#include <CZonedTime.h>
#include <DorvaneZoneFormat.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <unordered_set>

namespace {

// 2024-11-09T13:05:09.25Z.
const CInstant kNovember = CInstant::FromUnixNanoseconds(250000000) + 1731157509;

TEST(InstantFormat, FmtAndStdFormat)
{
	// In November Berlin is on winter time, hence CET and +01:00.
	const CZonedTime berlin = CTimeZone::Named("Europe/Berlin").At(kNovember);
	// The default text leaves out the quarter second that kNovember carries; the frac tokens below
	// show it.
	EXPECT_EQ(fmt::format("{}", kNovember), "2024-11-09T13:05:09Z");
	EXPECT_EQ(fmt::format("{}", berlin), "2024-11-09T14:05:09+01:00");
	EXPECT_EQ(fmt::format("{:%isotime%.%frac3% %zone% %zonename%}", berlin),
	          "14:05:09.250 CET Europe/Berlin");
	EXPECT_EQ(fmt::format("{:%isotime%.%frac6%%offsetz%}", kNovember), "13:05:09.250000Z");
	// The UTC text has 20 characters, so two spaces lead; the Berlin text below has 25, so one
	// star stands on each side.
	EXPECT_EQ(fmt::format("[{:>22}]", kNovember), "[  2024-11-09T13:05:09Z]");
	EXPECT_EQ(fmt::format("[{:*^27}]", berlin), "[*2024-11-09T14:05:09+01:00*]");
	// At run time an unknown token prints as CZonedString prints it, and
	// options of another kind are an error.
	EXPECT_EQ(fmt::format(fmt::runtime("{:%nope%}"), kNovember), "Unknown Token: \"nope\"");
	EXPECT_THROW((void)fmt::format(fmt::runtime("{:d}"), kNovember), fmt::format_error);
#if defined(DORVANE_FORMAT_HAS_STD)
	EXPECT_EQ(std::format("{}", kNovember), "2024-11-09T13:05:09Z");
	EXPECT_EQ(std::format("{:%isodatetime% %zone%}", berlin), "2024-11-09T14:05:09+01:00 CET");
	// std::vformat takes the string at run time, so the bad option throws instead of failing to
	// compile.
	EXPECT_THROW((void)std::vformat("{:.3}", std::make_format_args(berlin)), std::format_error);
#endif
}

TEST(InstantFormat, Streams)
{
	std::ostringstream out;
	out << kNovember << ' ' << CTimeZone::Named("Asia/Kolkata").At(kNovember) << '|';
	// Set only after the '|' is written, which would otherwise use up the width.
	out.width(22);
	out << kNovember;
	EXPECT_EQ(out.str(), "2024-11-09T13:05:09Z 2024-11-09T18:35:09+05:30|  2024-11-09T13:05:09Z");
}

TEST(InstantFormat, HashTellsInstantsApart)
{
	std::unordered_set<CInstant> seen;
	for (int64 s = 0; s < 1000; ++s) {
		seen.insert(kNovember + s);
		// Here s counts nanoseconds from the epoch, so these 1000 instants differ only in their
		// nanoseconds and share none with the 1000 from 2024.
		seen.insert(CInstant::FromUnixNanoseconds(s));
	}
	seen.insert(kNovember); // again
	EXPECT_EQ(seen.size(), 2000u);
	// One second after kNovember, built separately from the instant the loop inserted: equal
	// instants must hash alike to be found.
	EXPECT_EQ(seen.count(CInstant::FromUnixNanoseconds(250000000) + 1731157510), 1u);
}

} // namespace

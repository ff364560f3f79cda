// Reading resources back from ELF files: every class and byte order, and
// files whose headers, section or table lie about sizes and offsets.
#include "ElfFixture.h"
#include "ResourceCompiler.h"

#include <Resources.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// FileWith and the damaged-file test both use this name for the section that holds the table.
constexpr char kSection[] = ".dorvane.rsrc";

// The raw string leaves \x01 and \n as typed, so the resource compiler decodes them and not C++.
// The internal number is the largest that 32 bits hold. The order of the statements matters, since
// a later test expects the resources in it.
const char kDefinitions[] = R"(
signature "application/x-vnd.Test-Reader"
file_type "application/x-vnd.Test-file"
version {
	number   3.14.159
	variety  gamma
	internal 4294967295
	short    "short \x01 text"
	long     "long\ntext\n"
}
)";

// Uses EXPECT because an ASSERT returns without a value and cannot stand in a function that
// returns one. An empty definition is accepted and gives a table without entries.
std::vector<uint8> CompiledTable(const char* definitions = kDefinitions)
{
	std::vector<ResourceDefinition> resources;
	std::string error;
	EXPECT_TRUE(ParseResourceDefinitions(definitions, &resources, &error)) << error;
	return EncodeResourceTable(resources);
}

// Patches a table field in place, low byte first as the table stores it. The checked at() throws
// if the field is outside the table.
void PutLittle32(std::vector<uint8>& bytes, size_t at, uint32 value)
{
	for (int i = 0; i < 4; i++)
		bytes.at(at + size_t(i)) = uint8(value >> (8 * i));
}

// A file that holds `table` in its resource section, laid out by `fixture`.
std::vector<uint8> FileWith(const std::vector<uint8>& table, ElfFixture fixture = ElfFixture())
{
	// These two bytes put the table at offset 66 in a 64-bit file and 54 in a 32-bit one, neither
	// a multiple of four, so the reader has to cope with an unaligned table.
	fixture.AddSection(".text", {0xc3, 0xc3});
	fixture.AddSection(kSection, table);
	return fixture.Build();
}

// The same table bytes go into all four layouts: the byte order of the ELF file applies to its
// headers, while the table stays little-endian.
TEST(Resources, ReadsEveryClassAndByteOrder)
{
	TempDir dir;
	const struct {
		const char* name;
		bool is64, big;
	} layouts[] = {
	    {"ELF64 little-endian", true, false},
	    {"ELF64 big-endian", true, true},
	    {"ELF32 little-endian", false, false},
	    {"ELF32 big-endian", false, true},
	};
	for (const auto& layout : layouts) {
		SCOPED_TRACE(layout.name);
		BResources res(
		    dir.Write("file", FileWith(CompiledTable(), ElfFixture(layout.is64, layout.big)))
		        .c_str());
		// An ASSERT ends the whole test, so a layout that fails to open also stops the layouts
		// after it.
		ASSERT_EQ(res.InitCheck(), B_OK);

		std::string text;
		ASSERT_EQ(res.GetAppSignature(&text), B_OK);
		EXPECT_EQ(text, "application/x-vnd.Test-Reader");
		ASSERT_EQ(res.GetFileType(&text), B_OK);
		EXPECT_EQ(text, "application/x-vnd.Test-file");
		version_info v;
		ASSERT_EQ(res.GetVersion(&v), B_OK);
		EXPECT_EQ(v.major, 3u);
		EXPECT_EQ(v.middle, 14u);
		EXPECT_EQ(v.minor, 159u);
		EXPECT_EQ(v.variety, uint32(B_VERSION_GAMMA));
		EXPECT_EQ(v.internal, 4294967295u);
		EXPECT_EQ(v.short_info, std::string("short \x01 text"));
		EXPECT_EQ(v.long_info, "long\ntext\n");

		// The items in file order, each found by type and id.
		ASSERT_EQ(res.CountResources(), 3);
		const type_code order[] = {B_SIGNATURE_RESOURCE, B_FILE_TYPE_RESOURCE, B_VERSION_RESOURCE};
		for (int32 i = 0; i < 3; i++) {
			type_code type = 0;
			int32 id = 0;
			const void* data = nullptr;
			size_t size = 0;
			ASSERT_TRUE(res.GetResourceAt(i, &type, &id, &data, &size));
			EXPECT_EQ(type, order[i]);
			EXPECT_EQ(id, 1);
			size_t foundSize = 0;
			// Compares the pointers and not the contents, so both lookups have to lead to the same
			// stored bytes.
			EXPECT_EQ(res.FindResource(type, 1, &foundSize), data);
			EXPECT_EQ(foundSize, size);
		}
		// 3 and -1 lie just outside the valid indexes 0 to 2. The null outputs show that a refused
		// index needs nowhere to write.
		EXPECT_FALSE(res.GetResourceAt(3, nullptr, nullptr, nullptr, nullptr));
		EXPECT_FALSE(res.GetResourceAt(-1, nullptr, nullptr, nullptr, nullptr));
		// The type exists with id 1, so a match on the type alone is not enough.
		EXPECT_EQ(res.FindResource(B_SIGNATURE_RESOURCE, 2, nullptr), nullptr);
	}
}

TEST(Resources, TypeCodesAreTheirFourCharacters)
{
	// The first character goes into the highest byte: V, E, R, S are 56, 45, 52, 53.
	EXPECT_EQ(ResourceTypeCode("VERS"), 0x56455253u);
	// Characters above 0x7f have to be taken as unsigned. A sign-extended 0x80 would be 0xffffff80
	// and overwrite the three bytes above it.
	EXPECT_EQ(ResourceTypeCode("\xff\x01\x02\x80"), 0xff010280u);
	EXPECT_STREQ(VersionVarietyName(B_VERSION_BETA), "beta");
	EXPECT_EQ(VersionVarietyName(6), nullptr);
}

TEST(Resources, SectionPaddingAndEmptyTablesAreWellFormed)
{
	TempDir dir;
	std::vector<uint8> padded = CompiledTable();
	// The table header gives the real size, so the reader has to go by that and accept a longer
	// section.
	padded.resize(padded.size() + 13, 0xee); // what an aligning toolchain may add
	BResources res(dir.Write("padded", FileWith(padded)).c_str());
	ASSERT_EQ(res.InitCheck(), B_OK);
	EXPECT_EQ(res.CountResources(), 3);

	// A table without entries is a valid file with nothing in it: opening succeeds and the lookup
	// reports a missing name.
	BResources none(dir.Write("empty", FileWith(CompiledTable(""))).c_str());
	ASSERT_EQ(none.InitCheck(), B_OK);
	EXPECT_EQ(none.CountResources(), 0);
	std::string text = "unchanged";
	EXPECT_EQ(none.GetAppSignature(&text), B_NAME_NOT_FOUND);
	EXPECT_EQ(text, "unchanged");
}

// Files that are not what they claim, with the status each must give. Every
// row starts from a well-formed ELF64 file and damages one thing.
TEST(Resources, RejectsDamagedFiles)
{
	using Patch = std::function<void(ElfFixture&)>;
	// Compiled once and shared, since the patches change the fixture's bytes and not this table.
	const std::vector<uint8> table = CompiledTable();
	const int kRes = 2; // .text is 1, the resource section 2
	// Two sections are added below, so the name table is section 3.
	auto names = [](ElfFixture& f) { return f.NamesIndex(); };

	// The offset near 2^64 is chosen for overflow: 2^64 - 11 plus four 64-byte headers wraps round
	// to 245, which lies inside the file, so a check of the plain sum would let it through.
	const struct {
		const char* name;
		Patch patch;
		status_t expected;
	} rows[] = {
	    {"well formed", [](ElfFixture&) {}, B_OK},
	    {"empty file", [](ElfFixture& f) { f.Bytes().clear(); }, B_BAD_TYPE},
	    {"text, not ELF",
	     [](ElfFixture& f) {
		     const char text[] = "#!/bin/sh\necho not a program\n";
		     // The size of the array includes the closing zero byte, so that goes into the file as
		     // well.
		     f.Bytes().assign(text, text + sizeof text);
	     },
	     B_BAD_TYPE},
	    {"identification only", [](ElfFixture& f) { f.Bytes().resize(16); }, B_BAD_VALUE},
	    {"header cut short", [](ElfFixture& f) { f.Bytes().resize(40); }, B_BAD_VALUE},
	    {"unknown class", [](ElfFixture& f) { f.Bytes()[4] = 3; }, B_BAD_VALUE},
	    {"unknown byte order", [](ElfFixture& f) { f.Bytes()[5] = 0; }, B_BAD_VALUE},
	    {"no section header table", [](ElfFixture& f) { f.SetShOff(0); }, B_NAME_NOT_FOUND},
	    {"section headers past the end", [](ElfFixture& f) { f.SetShOff(f.Bytes().size()); },
	     B_BAD_VALUE},
	    {"section header offset near 2^64", [](ElfFixture& f) { f.SetShOff(~uint64(0) - 10); },
	     B_BAD_VALUE},
	    {"section header entries too small", [](ElfFixture& f) { f.SetShEntSize(16); },
	     B_BAD_VALUE},
	    {"more sections than the file holds", [](ElfFixture& f) { f.SetShNum(1000); }, B_BAD_VALUE},
	    {"extended count of 2^32 - 1 sections",
	     [](ElfFixture& f) {
		     // In ELF, a section count of zero with a header table present means that the real
		     // count is in the size field of section 0.
		     f.SetShNum(0);
		     f.SetSection(0, ElfFixture::kSize, 0xffffffff);
	     },
	     B_BAD_VALUE},
	    {"section headers larger than the bound",
	     [](ElfFixture& f) {
		     f.SetShNum(0);
		     f.SetSection(0, ElfFixture::kSize, 70000);
		     // 70000 headers of 64 bytes need 4480000 bytes. The file really grows by that much,
		     // so the table fits and the reader's limit is what has to refuse it.
		     f.Bytes().resize(f.Bytes().size() + 70000 * 64);
	     },
	     B_BAD_VALUE},
	    {"extended count, honest",
	     [](ElfFixture& f) {
		     f.SetShNum(0);
		     // Counts the null section, .text, the resource section and the name table, which
		     // makes 4.
		     f.SetSection(0, ElfFixture::kSize, uint64(f.NamesIndex() + 1));
	     },
	     B_OK},
	    {"extended name-table index, honest",
	     [&](ElfFixture& f) {
		     // 0xffff is the ELF escape value for an index kept in the link field of section 0.
		     f.SetShStrNdx(0xffff);
		     f.SetSection(0, ElfFixture::kLink, uint64(names(f)));
	     },
	     B_OK},
	    {"name-table index out of range",
	     [&](ElfFixture& f) { f.SetShStrNdx(uint16(names(f) + 1)); }, B_BAD_VALUE},
	    {"no name table", [](ElfFixture& f) { f.SetShStrNdx(0); }, B_NAME_NOT_FOUND},
	    {"name table occupies no file space",
	     [&](ElfFixture& f) { f.SetSection(names(f), ElfFixture::kType, ElfFixture::kNoBits); },
	     B_BAD_VALUE},
	    {"name outside the name table",
	     [](ElfFixture& f) { f.SetSection(1, ElfFixture::kName, 5000); }, B_BAD_VALUE},
	    {"name without its terminator",
	     [&](ElfFixture& f) {
		     // The first section's name is the table's last, cut short.
		     const uint64 size = f.GetSection(names(f), ElfFixture::kSize);
		     // With a 31-byte table this points at 27, the "tab" of ".shstrtab". Cutting the size
		     // to 30 then leaves its zero byte outside the table.
		     f.SetSection(1, ElfFixture::kName, size - 4);
		     f.SetSection(names(f), ElfFixture::kSize, size - 1);
	     },
	     B_BAD_VALUE},
	    {"no resource section", [](ElfFixture& f) { f.SetSection(kRes, ElfFixture::kName, 1); },
	     B_NAME_NOT_FOUND},
	    {"resource section occupies no file space",
	     [](ElfFixture& f) { f.SetSection(kRes, ElfFixture::kType, ElfFixture::kNoBits); },
	     B_BAD_VALUE},
	    {"resource section past the end",
	     [](ElfFixture& f) { f.SetSection(kRes, ElfFixture::kSize, f.Bytes().size()); },
	     B_BAD_VALUE},
	    {"resource section offset wraps around",
	     [](ElfFixture& f) { f.SetSection(kRes, ElfFixture::kOffset, ~uint64(0) - 0xff); },
	     B_BAD_VALUE},
	    {"resource section larger than the bound",
	     [](ElfFixture& f) {
		     f.SetSection(kRes, ElfFixture::kSize, BResources::kMaxResourceBytes + 1);
		     // Adds the claimed bytes to the file, so the section does not fail merely for running
		     // past the end.
		     f.Bytes().resize(f.Bytes().size() + BResources::kMaxResourceBytes + 1);
	     },
	     B_BAD_VALUE},
	};

	TempDir dir;
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		ElfFixture fixture;
		fixture.AddSection(".text", {0xc3});
		fixture.AddSection(kSection, table);
		// Build comes before the patch, because the setters work on laid-out bytes and another
		// Build would wipe the damage.
		fixture.Build();
		row.patch(fixture);
		BResources res(dir.Write("file", fixture.Bytes()).c_str());
		EXPECT_EQ(res.InitCheck(), row.expected);
		// A refused file offers no resources, and a later getter repeats the status of the failed
		// open without touching its output.
		if (row.expected != B_OK) {
			EXPECT_EQ(res.CountResources(), 0);
			std::string text = "unchanged";
			EXPECT_EQ(res.GetAppSignature(&text), row.expected);
			EXPECT_EQ(text, "unchanged");
		}
	}
}

// Resource tables that lie, in a well-formed file.
TEST(Resources, RejectsDamagedTables)
{
	using Patch = std::function<void(std::vector<uint8>&)>;
	// Header 12 bytes, then 16-byte entries: type, id, offset, length.
	const size_t kEntry0 = 12;
	// The compiled table has three entries, so its data starts at 12 + 48 = 60.
	const size_t kDataStart = 12 + 3 * 16;
	// In the last row, kEntry0 + 16 is the type of the second entry. Turning that file type into a
	// signature gives two signatures with id 1.
	const struct {
		const char* name;
		Patch patch;
	} rows[] = {
	    {"shorter than its header", [](std::vector<uint8>& t) { t.resize(11); }},
	    {"wrong magic", [](std::vector<uint8>& t) { t[0] = 'X'; }},
	    {"unknown layout version", [](std::vector<uint8>& t) { t[4] = 2; }},
	    {"size beyond the section",
	     [](std::vector<uint8>& t) { PutLittle32(t, 8, uint32(t.size() + 1)); }},
	    {"entries beyond the size", [](std::vector<uint8>& t) { t[6] = 100; }},
	    {"entry offset inside the entries",
	     [&](std::vector<uint8>& t) { PutLittle32(t, kEntry0 + 8, 0); }},
	    {"entry data past the size",
	     [&](std::vector<uint8>& t) { PutLittle32(t, kEntry0 + 12, uint32(t.size())); }},
	    {"entry length wraps around",
	     [&](std::vector<uint8>& t) {
		     // A valid offset leaves the length as the one fault. 60 + 0xffffffff is 59 in 32
		     // bits, so a sum of that width would seem to fit.
		     PutLittle32(t, kEntry0 + 8, uint32(kDataStart));
		     PutLittle32(t, kEntry0 + 12, 0xffffffff);
	     }},
	    {"two entries with one type and id",
	     [&](std::vector<uint8>& t) { PutLittle32(t, kEntry0 + 16, B_SIGNATURE_RESOURCE); }},
	};

	TempDir dir;
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		// Compiled anew for each row, as the patch damages it.
		std::vector<uint8> table = CompiledTable();
		row.patch(table);
		BResources res(dir.Write("file", FileWith(table)).c_str());
		EXPECT_EQ(res.InitCheck(), B_BAD_VALUE);
		EXPECT_EQ(res.CountResources(), 0);
	}
}

// A version resource is five numbers and two counted texts that fill it
// exactly; anything else reads as malformed while the table stays usable.
TEST(Resources, RejectsMalformedVersions)
{
	// Adds a one-letter signature beside the version, to show below that a bad version does not
	// spoil its neighbour.
	auto version = [](std::vector<uint8> payload) {
		return EncodeResourceTable(
		    {{B_SIGNATURE_RESOURCE, 1, {'s'}}, {B_VERSION_RESOURCE, 1, std::move(payload)}});
	};
	// Gives 24 bytes: five zero numbers and then the length of the short text, whether or not that
	// text follows.
	auto numbers = [](uint32 shortLength) {
		std::vector<uint8> p(20, 0);
		for (int i = 0; i < 4; i++)
			p.push_back(uint8(shortLength >> (8 * i)));
		return p;
	};
	std::vector<uint8> shortOnly = numbers(2);
	shortOnly.insert(shortOnly.end(), {'a', 'b'});
	// Announces five bytes of long text and supplies one.
	std::vector<uint8> longTooLong = shortOnly;
	longTooLong.insert(longTooLong.end(), {5, 0, 0, 0, 'x'});
	// The long text is empty, so the payload is complete before the final x.
	std::vector<uint8> trailing = shortOnly;
	trailing.insert(trailing.end(), {0, 0, 0, 0, 'x'});
	// 24 + 0xfffffff0 is 8 in 32 bits, so the length has to be compared with the bytes that remain
	// and not added to the position.
	std::vector<uint8> hugeShort = numbers(0xfffffff0);
	hugeShort.insert(hugeShort.end(), {0, 0, 0, 0});

	const struct {
		const char* name;
		std::vector<uint8> payload;
	} rows[] = {
	    {"empty", {}},
	    {"numbers only", std::vector<uint8>(20, 0)},
	    {"short text past the end", hugeShort},
	    {"no long text", shortOnly},
	    {"long text past the end", longTooLong},
	    {"bytes after the long text", trailing},
	};

	TempDir dir;
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		BResources res(dir.Write("file", FileWith(version(row.payload))).c_str());
		// Opening checks the table but not the inside of a version; GetVersion is where that
		// fails.
		ASSERT_EQ(res.InitCheck(), B_OK);
		version_info v;
		v.short_info = "unchanged";
		EXPECT_EQ(res.GetVersion(&v), B_BAD_VALUE);
		EXPECT_EQ(v.short_info, "unchanged");
		std::string signature;
		EXPECT_EQ(res.GetAppSignature(&signature), B_OK);
	}
}

// A plain open of a fifo for reading waits for a writer, and /dev/zero has no end to read to, so
// the reader has to turn both down by their kind.
TEST(Resources, OpensOnlyRegularFiles)
{
	TempDir dir;
	const std::string fifo = dir.Path() + "/fifo";
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

	// The path below a plain file gives the same status as a missing one, although the system
	// reports the two differently.
	const struct {
		const char* name;
		std::string path;
		status_t expected;
	} rows[] = {
	    {"missing", dir.Path() + "/missing", B_ENTRY_NOT_FOUND},
	    {"below a file", dir.Write("plain", {1}) + "/x", B_ENTRY_NOT_FOUND},
	    {"directory", dir.Path(), B_BAD_TYPE},
	    {"fifo with no writer", fifo, B_BAD_TYPE},
	    {"character device", "/dev/zero", B_BAD_TYPE},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		const auto start = std::chrono::steady_clock::now();
		BResources res(row.path.c_str());
		EXPECT_EQ(res.InitCheck(), row.expected);
		EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
	}
	// A null path is a bad argument, while an object that was given no path reports that it has
	// not been set up.
	EXPECT_EQ(BResources(nullptr).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BResources().InitCheck(), B_ERROR);
}

TEST(Resources, UnreadableFileIsNotAllowed)
{
	// Permission bits do not stop root from reading, so the refusal could not be seen.
	if (geteuid() == 0)
		GTEST_SKIP() << "root reads every file";
	TempDir dir;
	const std::string path = dir.Write("locked", FileWith(CompiledTable()));
	ASSERT_EQ(chmod(path.c_str(), 0), 0);
	EXPECT_EQ(BResources(path.c_str()).InitCheck(), B_NOT_ALLOWED);
}

// Reuses one object: when SetTo fails, the resources of the earlier file have to go and not answer
// for the new path.
TEST(Resources, FailedSetToForgetsThePreviousFile)
{
	TempDir dir;
	BResources res(dir.Write("good", FileWith(CompiledTable())).c_str());
	// Shows that there was something to forget; without it the zero below would prove nothing.
	ASSERT_EQ(res.CountResources(), 3);
	EXPECT_EQ(res.SetTo((dir.Path() + "/missing").c_str()), B_ENTRY_NOT_FOUND);
	EXPECT_EQ(res.CountResources(), 0);
	EXPECT_EQ(res.FindResource(B_SIGNATURE_RESOURCE, 1, nullptr), nullptr);
	version_info v;
	// The getter gives the reason the last SetTo failed, not B_NAME_NOT_FOUND as for a readable
	// file without a version.
	EXPECT_EQ(res.GetVersion(&v), B_ENTRY_NOT_FOUND);
}

} // namespace

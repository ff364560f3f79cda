// Unflattening a message from another program: input that is refused
// leaves the message empty, so no field of an earlier message (such as a
// stale "CTime::Seconds") survives into the next drop.
#include <Message.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char> Flat(const BMessage& m)
{
	std::vector<char> out(size_t(m.FlattenedSize()));
	EXPECT_EQ(m.Flatten(out.data(), ssize_t(out.size())), B_OK);
	return out;
}

TEST(MessageUnflatten, RefusedInputLeavesTheMessageEmpty)
{
	BMessage drag;
	drag.AddData("text/plain", B_MIME_TYPE, "9:05:07\0", 9);
	drag.AddInt32("CTime::Seconds", 32707);
	const std::vector<char> good = Flat(drag);

	std::vector<char> badMagic = good;
	badMagic[0] ^= 0x20;
	std::vector<char> trailing = good;
	trailing.push_back('\0');
	std::vector<char> cut(good.begin(), good.end() - 1);
	const struct {
		const char* name;
		std::vector<char> bytes;
	} rows[] = {
	    {"no bytes", {}},
	    {"shorter than a header", std::vector<char>(good.begin(), good.begin() + 3)},
	    {"wrong magic", badMagic},
	    {"last item cut short", cut},
	    {"a byte after the last field", trailing},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		BMessage m;
		m.AddInt32("CTime::Seconds", 1);
		EXPECT_EQ(m.Unflatten(row.bytes.data(), ssize_t(row.bytes.size())), B_BAD_VALUE);
		EXPECT_TRUE(m.IsEmpty());
		int32 seconds = -1;
		EXPECT_EQ(m.FindInt32("CTime::Seconds", &seconds), B_NAME_NOT_FOUND);
	}

	// Accepted input replaces the fields, and reads the same as it was sent.
	BMessage m;
	m.AddInt32("left over", 1);
	ASSERT_EQ(m.Unflatten(good.data(), ssize_t(good.size())), B_OK);
	EXPECT_FALSE(m.HasData("left over"));
	int32 seconds = 0;
	EXPECT_EQ(m.FindInt32("CTime::Seconds", &seconds), B_OK);
	EXPECT_EQ(seconds, 32707);
	EXPECT_EQ(Flat(m), good);
}

} // namespace

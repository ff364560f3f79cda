// BMessage: fields, lookups and the flattened form, malformed input included.
#include <Message.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Fills BMessages, looks their fields up, and takes them through the flattened form and back. The
// shared sample holds one time twice, as text with its closing zero (9 bytes) and as 86399 seconds
// (23 * 3600 + 59 * 60 + 59). Where reading should succeed, the result is flattened again and
// compared byte for byte or its fields are looked up. Where it should fail, Unflatten() gets cut
// or hand-built bytes and the target must keep the content it had.
BMessage TimeMessage()
{
	BMessage m;
	char text[9] = "23:59:59";
	EXPECT_EQ(m.AddData("text/plain", B_MIME_TYPE, text, 9, true, 1), B_OK);
	EXPECT_EQ(m.AddInt32("CTime::Seconds", 86399), B_OK);
	return m;
}

// The buffer is exactly FlattenedSize() long, so a Flatten() that needs more fails the check. The
// check is EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
std::vector<char> Flat(const BMessage& m)
{
	std::vector<char> bytes(size_t(m.FlattenedSize()));
	EXPECT_EQ(m.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	return bytes;
}

TEST(Message, FindInt32SucceedsOnlyOnAnInt32Field)
{
	BMessage m = TimeMessage();
	EXPECT_EQ(m.what, 0u);
	struct Row {
		const char* name;
		const char* field;
		int32 index;
		status_t expected;
	};
	const Row rows[] = {
	    {"the int32 field", "CTime::Seconds", 0, B_OK},
	    {"a second item that is not there", "CTime::Seconds", 1, B_BAD_INDEX},
	    {"a field of another type", "text/plain", 0, B_BAD_TYPE},
	    {"no such field", "CTime::Minutes", 0, B_NAME_NOT_FOUND},
	    {"a null name", nullptr, 0, B_BAD_VALUE},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// -7 is not a value in the message, so finding it afterwards proves that a failed lookup
		// wrote nothing.
		int32 value = -7;
		EXPECT_EQ(m.FindInt32(row.field, row.index, &value), row.expected);
		EXPECT_EQ(value, row.expected == B_OK ? 86399 : -7); // untouched on failure
	}
}

TEST(Message, AddDataKeepsItemsOfOneTypeAndSize)
{
	BMessage m;
	const char a[3] = "ab", b[3] = "cd", c[5] = "long";
	// The first item settles the field's type and, as the fixed size flag is left at its default,
	// the size of later items too.
	EXPECT_EQ(m.AddData("f", B_RAW_TYPE, a, 3), B_OK);
	EXPECT_EQ(m.AddData("f", B_RAW_TYPE, b, 3), B_OK);
	EXPECT_EQ(m.AddData("f", B_RAW_TYPE, c, 5), B_BAD_VALUE); // fixed size 3
	EXPECT_EQ(m.AddData("f", B_MIME_TYPE, a, 3), B_BAD_TYPE);
	EXPECT_EQ(m.AddData("v", B_RAW_TYPE, a, 3, false), B_OK);
	EXPECT_EQ(m.AddData("v", B_RAW_TYPE, c, 5, false), B_OK); // variable size
	EXPECT_EQ(m.AddData("", B_RAW_TYPE, a, 3), B_BAD_VALUE);
	EXPECT_EQ(m.AddData("n", B_RAW_TYPE, nullptr, 3), B_BAD_VALUE);
	EXPECT_EQ(m.AddData("n", B_INT32_TYPE, a, 3), B_BAD_VALUE); // int32 is 4 bytes
	// The flattened form stores the length of a name in one byte, so 255 is the longest that fits;
	// 256 would be written as 0.
	EXPECT_EQ(m.AddData(std::string(256, 'x').c_str(), B_RAW_TYPE, a, 3), B_BAD_VALUE);

	type_code type;
	int32 count;
	ASSERT_EQ(m.GetInfo("f", &type, &count), B_OK);
	EXPECT_EQ(type, type_code(B_RAW_TYPE));
	EXPECT_EQ(count, 2);
	const void* data;
	ssize_t size;
	ASSERT_EQ(m.FindData("f", B_RAW_TYPE, 1, &data, &size), B_OK);
	EXPECT_EQ(size, 3);
	EXPECT_STREQ(static_cast<const char*>(data), "cd");
	ASSERT_EQ(m.FindData("v", B_ANY_TYPE, 1, &data, &size), B_OK);
	EXPECT_EQ(size, 5);
	// Only "f" and "v" exist: the refused calls left no empty field behind.
	EXPECT_EQ(m.CountNames(), 2);
}

TEST(Message, FlattenAndUnflattenGiveTheSameMessage)
{
	BMessage m = TimeMessage();
	m.what = 0x44415441;
	m.AddString("name", "clock");
	// An item of no bytes followed by one of a single byte: sizes are kept per item, and zero is a
	// valid one.
	m.AddData("empty", B_RAW_TYPE, "", 0, false);
	m.AddData("empty", B_RAW_TYPE, "x", 1, false);
	BMessage inner(7);
	inner.AddInt32("n", -1);
	m.AddMessage("inner", &inner);

	const std::vector<char> bytes = Flat(m);
	// Starts with another what, so the comparison below fails if Unflatten() does not replace it.
	BMessage back(99);
	ASSERT_EQ(back.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
	EXPECT_EQ(back.what, m.what);
	// Equal bytes also cover the order, types and size flags of the fields, which the lookups
	// below do not look at.
	EXPECT_EQ(Flat(back), bytes);
	const char* name;
	ASSERT_EQ(back.FindString("name", &name), B_OK);
	EXPECT_STREQ(name, "clock");
	BMessage innerBack;
	ASSERT_EQ(back.FindMessage("inner", &innerBack), B_OK);
	int32 n = 0;
	EXPECT_EQ(innerBack.FindInt32("n", &n), B_OK);
	EXPECT_EQ(n, -1);
	EXPECT_FALSE(back.WasDropped());

	std::vector<char> small(bytes.size() - 1);
	EXPECT_EQ(m.Flatten(small.data(), ssize_t(small.size())), B_BAD_VALUE);
}

// Every proper prefix of a flattened message is malformed; every single
// byte changed gives either no message or a well-formed one. Run under the
// sanitizers this shows that no read leaves the buffer.
TEST(Message, UnflattenRefusesEveryTruncationAndSurvivesEveryByteChange)
{
	BMessage m = TimeMessage();
	// Adds a field of variable item size, so that both item layouts are cut and changed below.
	m.AddData("v", B_RAW_TYPE, "abc", 3, false);
	const std::vector<char> bytes = Flat(m);
	for (size_t n = 0; n < bytes.size(); n++) {
		BMessage back;
		back.AddInt32("before", 1);
		EXPECT_EQ(back.Unflatten(bytes.data(), ssize_t(n)), B_BAD_VALUE) << n;
		EXPECT_TRUE(back.HasData("before")) << "a failed read changes nothing";
	}
	for (size_t i = 0; i < bytes.size(); i++) {
		// These values push a length, count or flag byte to zero, one, either side of the sign bit
		// and all ones.
		for (int value : {0x00, 0x01, 0x7f, 0x80, 0xff}) {
			std::vector<char> changed = bytes;
			changed[i] = char(value);
			BMessage back;
			if (back.Unflatten(changed.data(), ssize_t(changed.size())) == B_OK) {
				// An accepted change must survive the round trip, so Unflatten() may not ignore or
				// silently correct a byte.
				EXPECT_EQ(Flat(back), changed) << i;
			}
		}
	}
}

TEST(Message, UnflattenRefusesCraftedInput)
{
	// Appends the low byte first: 1 becomes 01 00 00 00.
	auto put32 = [](std::vector<char>& v, uint32 x) {
		for (int i = 0; i < 4; i++)
			v.push_back(char((x >> (8 * i)) & 0xff));
	};
	// Makes the 16 bytes every message starts with; the last four hold the number of fields that
	// should follow.
	auto header = [&](uint32 fields) {
		std::vector<char> v = {'D', 'V', 'M', '1'};
		put32(v, 0);
		put32(v, 0);
		put32(v, fields);
		return v;
	};
	// Appends a field up to its item count. The rows add the sizes and data themselves, which lets
	// each one lie about them. The vector is passed by value and returned, so calls can be
	// chained.
	auto field = [&](std::vector<char> v, const std::string& name, uint32 type, uint8 fixed,
	                 uint32 count) {
		v.push_back(char(name.size()));
		v.insert(v.end(), name.begin(), name.end());
		put32(v, type);
		v.push_back(char(fixed));
		put32(v, count);
		return v;
	};
	struct Row {
		const char* name;
		std::vector<char> bytes;
	};
	std::vector<Row> rows;
	rows.push_back({"bad magic", [&] {
		                auto v = header(0);
		                v[0] = 'X';
		                return v;
	                }()});
	rows.push_back({"more fields than bytes", header(1)});
	rows.push_back({"too many fields", header(4097)});
	rows.push_back({"empty name", [&] {
		                auto v = field(header(1), "", B_RAW_TYPE, 1, 1);
		                put32(v, 0);
		                return v;
	                }()});
	rows.push_back({"huge fixed item count", [&] {
		                auto v = field(header(1), "f", B_RAW_TYPE, 1, 0x00ffffff);
		                // 0x00ffffff items of 0xffffffff bytes overflow 32 bits: the product would
		                // wrap to 0xff000001. No item data follows.
		                put32(v, 0xffffffff);
		                return v;
	                }()});
	rows.push_back({"huge variable item count", [&] {
		                auto v = field(header(1), "f", B_RAW_TYPE, 0, 0x00ffffff);
		                // Each variable item has its own size, and the bytes here are enough for
		                // just one of the 16777215 claimed.
		                put32(v, 1);
		                v.push_back('x');
		                return v;
	                }()});
	rows.push_back({"item longer than the input", [&] {
		                auto v = field(header(1), "f", B_RAW_TYPE, 0, 1);
		                put32(v, 0x7fffffff);
		                return v;
	                }()});
	rows.push_back({"int32 of 2 bytes", [&] {
		                // Both data bytes are present, so nothing is wrong but the size for this
		                // type.
		                auto v = field(header(1), "f", B_INT32_TYPE, 1, 1);
		                put32(v, 2);
		                v.push_back(1);
		                v.push_back(2);
		                return v;
	                }()});
	rows.push_back({"zero items", [&] {
		                auto v = field(header(1), "f", B_RAW_TYPE, 1, 0);
		                put32(v, 1);
		                return v;
	                }()});
	rows.push_back({"fixed flag 2", [&] {
		                // The flag is 0 or 1. Taking 2 as true would let two different byte
		                // strings mean the same message.
		                auto v = field(header(1), "f", B_RAW_TYPE, 2, 1);
		                put32(v, 0);
		                return v;
	                }()});
	rows.push_back({"the same name twice", [&] {
		                auto v = field(header(2), "f", B_RAW_TYPE, 1, 1);
		                put32(v, 0);
		                v = field(v, "f", B_RAW_TYPE, 1, 1);
		                put32(v, 0);
		                return v;
	                }()});
	rows.push_back({"trailing bytes", [&] {
		                auto v = header(0);
		                v.push_back(0);
		                return v;
	                }()});
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		BMessage back;
		EXPECT_EQ(back.Unflatten(row.bytes.data(), ssize_t(row.bytes.size())), B_BAD_VALUE);
		EXPECT_TRUE(back.IsEmpty());
	}
	BMessage back;
	EXPECT_EQ(back.Unflatten(nullptr, 16), B_BAD_VALUE);
	// The buffer holds only 16 bytes, so the limit must be checked before any read relies on the
	// size given.
	EXPECT_EQ(back.Unflatten(header(0).data(), BMessage::kMaxFlattenedSize + 1), B_BAD_VALUE);
}

TEST(Message, StaysWithinTheFlattenedSizeLimit)
{
	BMessage m;
	std::vector<char> big(size_t(BMessage::kMaxFlattenedSize / 2));
	EXPECT_EQ(m.AddData("a", B_RAW_TYPE, big.data(), ssize_t(big.size()), false), B_OK);
	// The two halves alone would just fit; the header and the field descriptions take the total
	// over the limit.
	EXPECT_EQ(m.AddData("b", B_RAW_TYPE, big.data(), ssize_t(big.size()), false), B_BAD_VALUE);
	EXPECT_LE(m.FlattenedSize(), BMessage::kMaxFlattenedSize);
	const std::vector<char> bytes = Flat(m);
	BMessage back;
	EXPECT_EQ(back.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
}

} // namespace

// A dragged message from another program: BMessage::Unflatten on fuzzed
// bytes. Input that is refused must leave the message as it was; input
// that is taken must survive a flatten and unflatten round trip unchanged,
// field by field and byte for byte, and every lookup on it must stay in
// bounds.
#include <Message.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what)
{
	std::fprintf(stderr, "message round trip: %s\n", what);
	std::abort();
}

std::vector<char> Flat(const BMessage& m)
{
	ssize_t size = m.FlattenedSize();
	if (size < 0 || size > BMessage::kMaxFlattenedSize)
		Fail("FlattenedSize out of range");
	std::vector<char> buf(size_t(size) + 1, '\x55');
	if (m.Flatten(buf.data(), size) != B_OK)
		Fail("Flatten of an accepted message failed");
	if (buf[size_t(size)] != '\x55')
		Fail("Flatten wrote past its size");
	if (m.Flatten(buf.data(), size - 1) == B_OK)
		Fail("Flatten into a short buffer succeeded");
	buf.resize(size_t(size));
	return buf;
}

// Every field of a against b: names, types, counts and item bytes.
void SameFields(const BMessage& a, const BMessage& b, int depth)
{
	if (a.what != b.what)
		Fail("what differs");
	int32 names = a.CountNames(B_ANY_TYPE);
	if (names != b.CountNames(B_ANY_TYPE))
		Fail("field count differs");
	if (names < 0 || names > BMessage::kMaxFields)
		Fail("field count out of range");
	if (a.IsEmpty() != (names == 0))
		Fail("IsEmpty disagrees with CountNames");
	for (int32 i = 0; i < names; ++i) {
		const char* name = nullptr;
		type_code type = 0;
		int32 count = 0;
		if (a.GetInfo(B_ANY_TYPE, i, &name, &type, &count) != B_OK || name == nullptr)
			Fail("GetInfo by index failed");
		size_t len = std::strlen(name);
		if (len == 0 || len > size_t(BMessage::kMaxNameLength))
			Fail("field name length out of range");
		type_code typeB = 0;
		int32 countB = 0;
		if (b.GetInfo(name, &typeB, &countB) != B_OK || typeB != type || countB != count)
			Fail("field info differs");
		if (count < 1)
			Fail("field without items");
		// A fixed-size field of empty items holds millions of them in a few
		// bytes; the first ones and the last stand for the rest.
		for (int32 k = 0; k < count; k = (k == 255 && count > 257) ? count - 1 : k + 1) {
			const void* da = nullptr;
			const void* db = nullptr;
			ssize_t na = -1, nb = -1;
			if (a.FindData(name, type, k, &da, &na) != B_OK ||
			    b.FindData(name, type, k, &db, &nb) != B_OK)
				Fail("FindData of a listed item failed");
			if (na < 0 || na != nb || (na > 0 && std::memcmp(da, db, size_t(na)) != 0))
				Fail("item bytes differ");
		}
		if (a.FindData(name, type, count, nullptr, nullptr) == B_OK)
			Fail("FindData past the last item succeeded");
		// The typed lookups read their items in bounds whatever the type.
		int32 i32;
		int64 i64;
		bool flag;
		float f;
		BPoint p;
		const char* text;
		(void)a.FindInt32(name, &i32);
		(void)a.FindInt64(name, &i64);
		(void)a.FindBool(name, &flag);
		(void)a.FindFloat(name, &f);
		(void)a.FindPoint(name, &p);
		if (a.FindString(name, &text) == B_OK && text == nullptr)
			Fail("FindString gave a null text");
		if (type == B_MESSAGE_TYPE && depth < 4) {
			BMessage inner, again;
			if (a.FindMessage(name, &inner) == B_OK) {
				std::vector<char> flat = Flat(inner);
				if (again.Unflatten(flat.data(), ssize_t(flat.size())) != B_OK)
					Fail("inner message does not read back");
				SameFields(inner, again, depth + 1);
			}
		}
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	// The bytes live in a buffer of exactly their size, so a read past the
	// end is caught.
	std::vector<char> bytes(data, data + size);
	BMessage m(0x12345678);
	m.AddInt32("left over", 1);
	if (m.Unflatten(bytes.data(), ssize_t(bytes.size())) != B_OK) {
		int32 one = 0;
		if (m.what != 0x12345678 || m.CountNames(B_ANY_TYPE) != 1 ||
		    m.FindInt32("left over", &one) != B_OK || one != 1)
			Fail("a refused message was changed");
		return 0;
	}
	// What the clock control looks for in a dropped message.
	int32 seconds;
	(void)m.FindInt32("CTime::Seconds", &seconds);

	std::vector<char> flat = Flat(m);
	BMessage back;
	if (back.Unflatten(flat.data(), ssize_t(flat.size())) != B_OK)
		Fail("a flattened message does not read back");
	SameFields(m, back, 0);
	SameFields(back, m, 0);
	if (Flat(back) != flat)
		Fail("flattening twice gives other bytes");
	BMessage copy(m);
	SameFields(copy, m, 0);
	return 0;
}

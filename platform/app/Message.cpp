/*
 * Stores a message as a list of uniquely named fields, each keeping its items back to back in one
 * byte buffer. The typed Add calls end in AddData(), which does the checking, and the typed Find
 * calls go through FindData(), which hands out pointers into those buffers. A running flatSize is
 * updated with each change, because Flatten() relies on it matching the byte form exactly.
 * Unflatten() parses into a separate Data and moves it in only when the whole input has passed.
 */
#include "Message.h"

#include "MessagePrivate.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Flattened form, little-endian throughout:
//   "DVM1"  what:u32  reserved:u32  fieldCount:u32
//   per field: nameLength:u8 name[nameLength] type:u32 fixed:u8 count:u32
//     fixed:     itemSize:u32 then count * itemSize bytes
//     otherwise: per item size:u32 then size bytes
// The input must be consumed exactly.

namespace {

constexpr char kMagic[4] = {'D', 'V', 'M', '1'};
constexpr size_t kHeaderSize = 16;
// Zero-length items of a fixed field add nothing to the flattened size, so the byte limit cannot
// bound their number; this does.
constexpr uint32 kMaxItems = 1u << 24;

// The item size a known fixed-width type must have; 0 when any size goes.
ssize_t RequiredSize(type_code type)
{
	switch (type) {
	case B_BOOL_TYPE:
	case B_INT8_TYPE:
		return 1;
	case B_INT16_TYPE:
		return 2;
	case B_INT32_TYPE:
	case B_FLOAT_TYPE:
		return 4;
	case B_INT64_TYPE:
	case B_DOUBLE_TYPE:
	case B_POINT_TYPE:
		return 8;
	default:
		return 0;
	}
}

struct Field {
	std::string name;
	type_code type = 0;
	bool fixed = true;
	uint32 itemSize = 0;         // fixed fields
	std::vector<char> bytes;     // every item, back to back
	std::vector<uint32> offsets; // variable fields: where each item starts
	uint32 count = 0;

	// A variable item ends where the next begins, the last one at the end of bytes: offsets {0, 3}
	// over 5 bytes give sizes 3 and 2. The index must be below count.
	size_t ItemSize(uint32 i) const
	{
		if (fixed)
			return itemSize;
		const size_t end = i + 1 < count ? offsets[i + 1] : bytes.size();
		return end - offsets[i];
	}
	const char* Item(uint32 i) const
	{
		return bytes.data() + (fixed ? size_t(i) * itemSize : offsets[i]);
	}
	// Must agree with what Flatten() writes and what AddData() charges. A variable field named s
	// holding the text hi takes 11 bytes of head, 4 for the item's size and 3 for its bytes, 18 in
	// all.
	size_t FlatSize() const
	{
		size_t n = 1 + name.size() + 4 + 1 + 4;
		n += fixed ? 4 : size_t(count) * 4;
		return n + bytes.size();
	}
};

void Put32(std::vector<char>& out, uint32 v)
{
	for (int i = 0; i < 4; i++)
		out.push_back(char((v >> (8 * i)) & 0xff));
}

class Reader {
public:
	Reader(const char* data, size_t size) : fData(data), fLeft(size) {}
	// Compares with what is left before moving, so a huge n fails without forming a pointer from
	// it. A failed read consumes nothing.
	bool Bytes(const char** p, size_t n)
	{
		if (n > fLeft)
			return false;
		*p = fData;
		fData += n;
		fLeft -= n;
		return true;
	}
	bool U8(uint8* v)
	{
		const char* p;
		if (!Bytes(&p, 1))
			return false;
		*v = uint8(*p);
		return true;
	}
	bool U32(uint32* v)
	{
		const char* p;
		if (!Bytes(&p, 4))
			return false;
		*v = 0;
		// The step through uint8 matters where char is signed: a byte 0xff would otherwise widen
		// to 0xffffffff and set all the higher bits.
		for (int i = 0; i < 4; i++)
			*v |= uint32(uint8(p[i])) << (8 * i);
		return true;
	}
	size_t Left() const { return fLeft; }

private:
	const char* fData;
	size_t fLeft;
};

bool ValidName(const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return false;
	// Looks at 256 bytes at most, however long the name is. 255 is the most that the one-byte
	// length of the flattened form can hold.
	return strnlen(name, BMessage::kMaxNameLength + 1) <= size_t(BMessage::kMaxNameLength);
}

} // namespace

struct BMessage::Data {
	std::vector<Field> fields;
	// Kept equal to kHeaderSize plus the FlatSize() of every field.
	size_t flatSize = kHeaderSize;
	bool dropped = false;
	bool refused = false; // a dropped message that reached BHandler's default
	BPoint dropPoint;

	Field* Find(const char* name)
	{
		for (Field& f : fields)
			if (f.name == name)
				return &f;
		return nullptr;
	}
	const Field* Find(const char* name) const { return const_cast<Data*>(this)->Find(name); }
};

struct BMessagePrivate {
	static BMessage::Data& D(BMessage& m) { return *m.fData; }
};

// Lets the interface kit mark a message as dropped.
namespace platform_internal {
void MarkDropped(BMessage& message, BPoint where)
{
	BMessagePrivate::D(message).dropped = true;
	BMessagePrivate::D(message).dropPoint = where;
}

void MarkRefused(BMessage& message)
{
	if (BMessagePrivate::D(message).dropped)
		BMessagePrivate::D(message).refused = true;
}

bool WasRefused(const BMessage& message)
{
	return BMessagePrivate::D(const_cast<BMessage&>(message)).refused;
}
} // namespace platform_internal

BMessage::BMessage(uint32 command) : what(command), fData(new Data) {}

BMessage::BMessage(const BMessage& other) : what(other.what), fData(new Data(*other.fData)) {}

BMessage& BMessage::operator=(const BMessage& other)
{
	if (this != &other) {
		what = other.what;
		*fData = *other.fData;
	}
	return *this;
}

BMessage::~BMessage()
{
	delete fData;
}

// Every check comes before the first change, so a refused item leaves the message as it was. A
// name's first item settles the type, the layout and, when fixed, the item size; for later items
// isFixedSize is not consulted.
status_t BMessage::AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
                           bool isFixedSize, int32 /*count*/)
{
	if (!ValidName(name) || numBytes < 0 || (data == nullptr && numBytes > 0) || type == B_ANY_TYPE)
		return B_BAD_VALUE;
	const ssize_t required = RequiredSize(type);
	if (required != 0 && numBytes != required)
		return B_BAD_VALUE;
	Field* field = fData->Find(name);
	if (field != nullptr) {
		if (field->type != type)
			return B_BAD_TYPE;
		if (field->fixed && size_t(numBytes) != field->itemSize)
			return B_BAD_VALUE;
		if (field->count >= kMaxItems)
			return B_BAD_VALUE;
	} else if (fData->fields.size() >= size_t(kMaxFields)) {
		return B_BAD_VALUE;
	}
	// The head is charged once, with the first item. An int32 under a new 5-letter name costs 1 +
	// 5 + 4 + 1 + 4 + 4 = 19 bytes plus 4 of data, taking an empty message from 16 to 39; a second
	// item under that name adds just 4.
	const size_t name_cost = field ? 0 : 1 + strlen(name) + 4 + 1 + 4 + (isFixedSize ? 4 : 0);
	const bool fixed = field ? field->fixed : isFixedSize;
	const size_t grow = name_cost + size_t(numBytes) + (fixed ? 0 : 4);
	if (fData->flatSize + grow > size_t(kMaxFlattenedSize))
		return B_BAD_VALUE;

	if (field == nullptr) {
		fData->fields.emplace_back();
		field = &fData->fields.back();
		field->name = name;
		field->type = type;
		field->fixed = isFixedSize;
		field->itemSize = uint32(numBytes);
	}
	// The item starts at the buffer's present length, so this must precede the insertion. The
	// message size limit keeps the offset within 32 bits.
	if (!field->fixed)
		field->offsets.push_back(uint32(field->bytes.size()));
	const char* p = static_cast<const char*>(data);
	field->bytes.insert(field->bytes.end(), p, p + numBytes);
	field->count++;
	fData->flatSize += grow;
	return B_OK;
}

status_t BMessage::AddInt32(const char* name, int32 value)
{
	return AddData(name, B_INT32_TYPE, &value, sizeof value);
}

status_t BMessage::AddInt64(const char* name, int64 value)
{
	return AddData(name, B_INT64_TYPE, &value, sizeof value);
}

status_t BMessage::AddBool(const char* name, bool value)
{
	const uint8 byte = value ? 1 : 0;
	return AddData(name, B_BOOL_TYPE, &byte, 1);
}

status_t BMessage::AddFloat(const char* name, float value)
{
	return AddData(name, B_FLOAT_TYPE, &value, sizeof value);
}

status_t BMessage::AddPoint(const char* name, BPoint value)
{
	const float xy[2] = {value.x, value.y};
	return AddData(name, B_POINT_TYPE, xy, sizeof xy);
}

status_t BMessage::AddString(const char* name, const char* text)
{
	if (text == nullptr)
		return B_BAD_VALUE;
	// Variable size, so that texts of different lengths can share a name; the + 1 stores the zero
	// byte that FindString() insists on.
	return AddData(name, B_STRING_TYPE, text, ssize_t(strlen(text) + 1), false);
}

status_t BMessage::AddMessage(const char* name, const BMessage* message)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	// Flattened into a separate buffer first, so a message can even be added to itself: the bytes
	// are complete before AddData() changes anything.
	std::vector<char> flat(size_t(message->FlattenedSize()));
	message->Flatten(flat.data(), ssize_t(flat.size()));
	return AddData(name, B_MESSAGE_TYPE, flat.data(), ssize_t(flat.size()), false);
}

status_t BMessage::FindData(const char* name, type_code type, const void** data,
                            ssize_t* numBytes) const
{
	return FindData(name, type, 0, data, numBytes);
}

status_t BMessage::FindData(const char* name, type_code type, int32 index, const void** data,
                            ssize_t* numBytes) const
{
	if (name == nullptr || data == nullptr)
		return B_BAD_VALUE;
	const Field* field = fData->Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	// Type is tested before index, so a wrong type is reported even when the index is out of range
	// too.
	if (type != B_ANY_TYPE && type != field->type)
		return B_BAD_TYPE;
	if (index < 0 || uint32(index) >= field->count)
		return B_BAD_INDEX;
	*data = field->Item(uint32(index));
	if (numBytes != nullptr)
		*numBytes = ssize_t(field->ItemSize(uint32(index)));
	return B_OK;
}

namespace {
template <typename T>
status_t FindFixed(const BMessage& m, const char* name, type_code type, int32 index, T* value)
{
	if (value == nullptr)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	const status_t status = m.FindData(name, type, index, &data, &size);
	if (status != B_OK)
		return status;
	// The size must match before the copy, which could otherwise read beyond the item. memcpy() is
	// used because items lie back to back, with no alignment promised for T.
	if (size != ssize_t(sizeof(T)))
		return B_BAD_VALUE;
	memcpy(value, data, sizeof(T));
	return B_OK;
}
} // namespace

status_t BMessage::FindInt32(const char* name, int32* value) const
{
	return FindFixed(*this, name, B_INT32_TYPE, 0, value);
}

status_t BMessage::FindInt32(const char* name, int32 index, int32* value) const
{
	return FindFixed(*this, name, B_INT32_TYPE, index, value);
}

status_t BMessage::FindInt64(const char* name, int64* value) const
{
	return FindFixed(*this, name, B_INT64_TYPE, 0, value);
}

status_t BMessage::FindBool(const char* name, bool* value) const
{
	if (value == nullptr)
		return B_BAD_VALUE;
	// Read as a byte first, because flattened input may carry any value here while a bool holds
	// only true or false. A stored 7 comes out as true.
	uint8 byte;
	const status_t status = FindFixed(*this, name, B_BOOL_TYPE, 0, &byte);
	if (status == B_OK)
		*value = byte != 0;
	return status;
}

status_t BMessage::FindFloat(const char* name, float* value) const
{
	return FindFixed(*this, name, B_FLOAT_TYPE, 0, value);
}

status_t BMessage::FindPoint(const char* name, BPoint* value) const
{
	if (value == nullptr)
		return B_BAD_VALUE;
	struct {
		float x, y;
	} xy;
	const status_t status = FindFixed(*this, name, B_POINT_TYPE, 0, &xy);
	if (status == B_OK)
		*value = BPoint(xy.x, xy.y);
	return status;
}

status_t BMessage::FindString(const char* name, const char** text) const
{
	if (text == nullptr)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	const status_t status = FindData(name, B_STRING_TYPE, 0, &data, &size);
	if (status != B_OK)
		return status;
	// AddData() and Unflatten() accept string items with no zero at the end, so it is checked
	// here; otherwise a caller's strlen() could run past the item. An earlier zero is allowed and
	// ends the text there.
	if (size < 1 || static_cast<const char*>(data)[size - 1] != '\0')
		return B_BAD_VALUE;
	*text = static_cast<const char*>(data);
	return B_OK;
}

status_t BMessage::FindMessage(const char* name, BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	const void* data;
	ssize_t size;
	const status_t status = FindData(name, B_MESSAGE_TYPE, 0, &data, &size);
	if (status != B_OK)
		return status;
	// The target may be this very message: Unflatten() copies what it needs out of the bytes
	// before it replaces the fields that hold them.
	return message->Unflatten(static_cast<const char*>(data), size);
}

status_t BMessage::GetInfo(const char* name, type_code* type, int32* count) const
{
	if (name == nullptr)
		return B_BAD_VALUE;
	const Field* field = fData->Find(name);
	if (field == nullptr)
		return B_NAME_NOT_FOUND;
	if (type != nullptr)
		*type = field->type;
	if (count != nullptr)
		*count = int32(field->count);
	return B_OK;
}

status_t BMessage::GetInfo(type_code type, int32 index, const char** name, type_code* foundType,
                           int32* count) const
{
	if (index < 0)
		return B_BAD_INDEX;
	// Counts matching fields alone. With fields of int32, string and int32, index 1 for
	// B_INT32_TYPE finds the third field and index 2 gives B_BAD_INDEX. A type that no field has
	// gives B_BAD_TYPE, as does index 0 in an empty message.
	int32 seen = 0;
	for (const Field& f : fData->fields) {
		if (type != B_ANY_TYPE && f.type != type)
			continue;
		if (seen++ == index) {
			if (name != nullptr)
				*name = f.name.c_str();
			if (foundType != nullptr)
				*foundType = f.type;
			if (count != nullptr)
				*count = int32(f.count);
			return B_OK;
		}
	}
	return seen == 0 ? B_BAD_TYPE : B_BAD_INDEX;
}

bool BMessage::HasData(const char* name, type_code type, int32 index) const
{
	const void* data;
	return FindData(name, type, index, &data, nullptr) == B_OK;
}

// Gives the bound for GetInfo() by position: with the same type, indexes 0 to n - 1 succeed.
int32 BMessage::CountNames(type_code type) const
{
	int32 n = 0;
	for (const Field& f : fData->fields)
		if (type == B_ANY_TYPE || f.type == type)
			n++;
	return n;
}

bool BMessage::IsEmpty() const
{
	return fData->fields.empty();
}

status_t BMessage::RemoveName(const char* name)
{
	if (name == nullptr)
		return B_BAD_VALUE;
	for (auto it = fData->fields.begin(); it != fData->fields.end(); ++it) {
		if (it->name == name) {
			// Subtracted while the field still exists, as erase() destroys it. Names are unique,
			// so the search can end here.
			fData->flatSize -= it->FlatSize();
			fData->fields.erase(it);
			return B_OK;
		}
	}
	return B_NAME_NOT_FOUND;
}

status_t BMessage::MakeEmpty()
{
	// The command code and the drop marks stay as they are.
	fData->fields.clear();
	fData->flatSize = kHeaderSize;
	return B_OK;
}

ssize_t BMessage::FlattenedSize() const
{
	return ssize_t(fData->flatSize);
}

status_t BMessage::Flatten(char* buffer, ssize_t size) const
{
	if (buffer == nullptr || size < FlattenedSize())
		return B_BAD_VALUE;
	std::vector<char> out;
	out.reserve(fData->flatSize);
	out.insert(out.end(), kMagic, kMagic + 4);
	Put32(out, what);
	Put32(out, 0);
	Put32(out, uint32(fData->fields.size()));
	for (const Field& f : fData->fields) {
		out.push_back(char(f.name.size()));
		out.insert(out.end(), f.name.begin(), f.name.end());
		Put32(out, f.type);
		out.push_back(f.fixed ? 1 : 0);
		Put32(out, f.count);
		if (f.fixed) {
			Put32(out, f.itemSize);
			out.insert(out.end(), f.bytes.begin(), f.bytes.end());
		} else {
			for (uint32 i = 0; i < f.count; i++) {
				Put32(out, uint32(f.ItemSize(i)));
				out.insert(out.end(), f.Item(i), f.Item(i) + f.ItemSize(i));
			}
		}
	}
	// The check above compared the buffer with flatSize, but out.size() bytes are copied, so the
	// two must be equal. A change to the layout here has to be made in FlatSize(), AddData() and
	// Unflatten() as well.
	memcpy(buffer, out.data(), out.size());
	return B_OK;
}

status_t BMessage::Unflatten(const char* data, ssize_t size)
{
	if (data == nullptr || size < ssize_t(kHeaderSize) || size > kMaxFlattenedSize)
		return B_BAD_VALUE;
	Reader in(data, size_t(size));
	const char* magic;
	uint32 command, reserved, fieldCount;
	// These four reads cannot fail, as size is at least the 16 bytes of the header.
	in.Bytes(&magic, 4);
	in.U32(&command);
	in.U32(&reserved);
	in.U32(&fieldCount);
	if (memcmp(magic, kMagic, 4) != 0 || reserved != 0 || fieldCount > uint32(kMaxFields))
		return B_BAD_VALUE;

	// Everything is built here, so an early return leaves this message untouched.
	Data parsed;
	parsed.fields.reserve(fieldCount);
	for (uint32 n = 0; n < fieldCount; n++) {
		Field f;
		uint8 nameLength, fixed;
		const char* name;
		if (!in.U8(&nameLength) || nameLength == 0 || !in.Bytes(&name, nameLength))
			return B_BAD_VALUE;
		f.name.assign(name, nameLength);
		// Lookups take zero-terminated names, so a name with a zero inside could not be found
		// again; of two fields with one name, Find() would reach only the first.
		if (f.name.find('\0') != std::string::npos || parsed.Find(f.name.c_str()) != nullptr)
			return B_BAD_VALUE;
		if (!in.U32(&f.type) || f.type == B_ANY_TYPE || !in.U8(&fixed) || fixed > 1 ||
		    !in.U32(&f.count) || f.count == 0 || f.count > kMaxItems)
			return B_BAD_VALUE;
		f.fixed = fixed == 1;
		const ssize_t required = RequiredSize(f.type);
		if (f.fixed) {
			const char* bytes;
			if (!in.U32(&f.itemSize))
				return B_BAD_VALUE;
			if (required != 0 && f.itemSize != uint32(required))
				return B_BAD_VALUE;
			// Multiplied in 64 bits: 65536 items of 65536 bytes would wrap to 0 in 32 bits and
			// pass the test below.
			const uint64 total = uint64(f.itemSize) * f.count;
			if (total > in.Left() || !in.Bytes(&bytes, size_t(total)))
				return B_BAD_VALUE;
			f.bytes.assign(bytes, bytes + total);
		} else {
			// Each item costs at least its 4-byte size, so `count` is
			// bounded by the input before anything is reserved.
			if (uint64(f.count) * 4 > in.Left())
				return B_BAD_VALUE;
			f.offsets.reserve(f.count);
			for (uint32 i = 0; i < f.count; i++) {
				uint32 itemSize;
				const char* bytes;
				if (!in.U32(&itemSize) || !in.Bytes(&bytes, itemSize))
					return B_BAD_VALUE;
				if (required != 0 && itemSize != uint32(required))
					return B_BAD_VALUE;
				f.offsets.push_back(uint32(f.bytes.size()));
				f.bytes.insert(f.bytes.end(), bytes, bytes + itemSize);
			}
		}
		parsed.flatSize += f.FlatSize();
		parsed.fields.push_back(std::move(f));
	}
	if (in.Left() != 0)
		return B_BAD_VALUE;
	// The whole input has passed. Replacing all of Data also clears the drop marks this message
	// had.
	what = command;
	*fData = std::move(parsed);
	return B_OK;
}

bool BMessage::WasDropped() const
{
	return fData->dropped;
}

BPoint BMessage::DropPoint() const
{
	return fData->dropPoint;
}

void BMessage::PrintToStream() const
{
	auto code = [](uint32 c) {
		std::string s;
		// Highest byte first, so 0x424f4f4c prints as BOOL. Bytes outside printable ASCII become
		// dots, so a code of 0 prints as four dots.
		for (int i = 3; i >= 0; i--) {
			const char ch = char((c >> (8 * i)) & 0xff);
			s += (ch >= 32 && ch < 127) ? ch : '.';
		}
		return s;
	};
	printf("BMessage('%s') {\n", code(what).c_str());
	for (const Field& f : fData->fields) {
		printf("    %s, type = '%s', count = %u\n", f.name.c_str(), code(f.type).c_str(),
		       unsigned(f.count));
	}
	printf("}\n");
}

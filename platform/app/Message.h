// Message.h - BMessage, a command code with named, typed data fields.
//
// A message carries a public command code `what` and any number of fields.
// A field has a name, a type code and one or more items of raw bytes; a
// field added as fixed size holds items of one size only. Adding to an
// existing name appends an item; the type (and, for fixed-size fields,
// the size) must match the first item's.
//
//   BMessage m;                                   // what == 0
//   m.AddData("text/plain", B_MIME_TYPE, "9:05:07", 9);
//   m.AddInt32("CTime::Seconds", 32707);
//   int32 s;
//   m.FindInt32("CTime::Seconds", &s);            // B_OK, s == 32707
//   m.FindInt32("text/plain", &s);                // B_BAD_TYPE, s unchanged
//   m.FindInt32("missing", &s);                   // B_NAME_NOT_FOUND
//
// Flatten() writes a message as bytes for transport (drag and drop between
// programs); Unflatten() reads them back. Unflatten() treats its input as
// untrusted: every length is checked against the bytes given and against
// the limits below, and malformed input leaves the message as it was and
// returns B_BAD_VALUE, never reading outside the buffer.
#ifndef DORVANE_MESSAGE_H
#define DORVANE_MESSAGE_H

#include "Point.h"
#include "SupportDefs.h"

#include <sys/types.h>

// Type codes of message fields.
enum : type_code {
	B_ANY_TYPE = 0x414e5954,     // 'ANYT': matches any type in Find*() and GetInfo()
	B_BOOL_TYPE = 0x424f4f4c,    // 'BOOL'
	B_INT8_TYPE = 0x42595445,    // 'BYTE'
	B_INT16_TYPE = 0x53485254,   // 'SHRT'
	B_INT32_TYPE = 0x4c4f4e47,   // 'LONG'
	B_INT64_TYPE = 0x4c4c4e47,   // 'LLNG'
	B_FLOAT_TYPE = 0x464c4f54,   // 'FLOT'
	B_DOUBLE_TYPE = 0x44424c45,  // 'DBLE'
	B_POINT_TYPE = 0x42504e54,   // 'BPNT'
	B_STRING_TYPE = 0x43535452,  // 'CSTR': text with its terminating zero byte
	B_MIME_TYPE = 0x4d494d45,    // 'MIME'
	B_RAW_TYPE = 0x52415754,     // 'RAWT'
	B_MESSAGE_TYPE = 0x4d534747, // 'MSGG': a flattened message
};

class BHandler;

class DV_API BMessage {
public:
	uint32 what;

	// Limits that Unflatten() enforces and Add*() respects, so that every
	// message this layer flattens can be read back.
	static constexpr ssize_t kMaxFlattenedSize = 16 * 1024 * 1024;
	static constexpr int32 kMaxNameLength = 255;
	static constexpr int32 kMaxFields = 4096;

	explicit BMessage(uint32 what = 0);
	BMessage(const BMessage& other);
	BMessage& operator=(const BMessage& other);
	virtual ~BMessage();

	// Adding. B_BAD_VALUE for a null or empty or too long name, a negative
	// size, null data with a positive size, a fixed-size item of another
	// size than the field's first, or a message that would grow past
	// kMaxFlattenedSize; B_BAD_TYPE when the field exists with another
	// type. `count` is a hint of how many items will follow; it is ignored.
	status_t AddData(const char* name, type_code type, const void* data, ssize_t numBytes,
	                 bool isFixedSize = true, int32 count = 1);
	status_t AddInt32(const char* name, int32 value);
	status_t AddInt64(const char* name, int64 value);
	status_t AddBool(const char* name, bool value);
	status_t AddFloat(const char* name, float value);
	status_t AddPoint(const char* name, BPoint value);
	status_t AddString(const char* name, const char* text); // stores the zero byte too
	status_t AddMessage(const char* name, const BMessage* message);

	// Finding. The data pointer stays valid until the message changes or
	// dies. B_NAME_NOT_FOUND when no field has that name, B_BAD_TYPE when
	// it has another type (B_ANY_TYPE matches every type), B_BAD_INDEX when
	// the field has fewer items, B_BAD_VALUE for null arguments. Outputs are
	// written only on B_OK.
	status_t FindData(const char* name, type_code type, const void** data, ssize_t* numBytes) const;
	status_t FindData(const char* name, type_code type, int32 index, const void** data,
	                  ssize_t* numBytes) const;
	status_t FindInt32(const char* name, int32* value) const;
	status_t FindInt32(const char* name, int32 index, int32* value) const;
	status_t FindInt64(const char* name, int64* value) const;
	status_t FindBool(const char* name, bool* value) const;
	status_t FindFloat(const char* name, float* value) const;
	status_t FindPoint(const char* name, BPoint* value) const;
	// A string field's text; B_BAD_VALUE when its item lacks the zero byte.
	status_t FindString(const char* name, const char** text) const;
	status_t FindMessage(const char* name, BMessage* message) const;

	// The type and item count of a field, by name or by position.
	status_t GetInfo(const char* name, type_code* type, int32* count = nullptr) const;
	status_t GetInfo(type_code type, int32 index, const char** name, type_code* foundType,
	                 int32* count = nullptr) const;
	bool HasData(const char* name, type_code type = B_ANY_TYPE, int32 index = 0) const;
	int32 CountNames(type_code type = B_ANY_TYPE) const;
	bool IsEmpty() const;
	status_t RemoveName(const char* name);
	status_t MakeEmpty();

	// Transport form. FlattenedSize() bytes; Flatten() fails with
	// B_BAD_VALUE when the buffer is null or smaller.
	ssize_t FlattenedSize() const;
	status_t Flatten(char* buffer, ssize_t size) const;
	// Replaces this message by the one in the `size` bytes at `data`.
	status_t Unflatten(const char* data, ssize_t size);

	// A message handed to MessageReceived() by a drop: where it was
	// dropped, in screen coordinates.
	bool WasDropped() const;
	BPoint DropPoint() const;

	// Writes the message to standard output, for debugging.
	void PrintToStream() const;

private:
	friend struct BMessagePrivate;
	struct Data;
	Data* fData;
};

#endif // DORVANE_MESSAGE_H

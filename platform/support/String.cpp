#include "String.h"

#include "Memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The length of a NUL-terminated text; a null text is the empty one.
size_t TextLength(const char* text)
{
	return text == nullptr ? 0 : strlen(text);
}

} // namespace

void* dorvane_detail::Allocate(size_t size) noexcept
{
	if (void* block = ::operator new(size == 0 ? 1 : size, std::nothrow))
		return block;
	fputs("out of memory\n", stderr);
	abort();
}

BString::BString(const char* text) noexcept : BString()
{
	size_t length = TextLength(text);
	if (length <= size_t(kMaxLength))
		_SetTo(text, int32(length));
}

BString::BString(const BString& other) noexcept : BString()
{
	_SetTo(other.fData, other.fLength);
}

BString::BString(BString&& other) noexcept : BString()
{
	*this = static_cast<BString&&>(other);
}

void BString::_Release() noexcept
{
	dorvane_detail::Release(fData);
}

BString& BString::operator=(const BString& other) noexcept
{
	if (this != &other)
		_SetTo(other.fData, other.fLength);
	return *this;
}

BString& BString::operator=(BString&& other) noexcept
{
	if (this == &other)
		return *this;
	if (other._IsInline()) {
		// Fits any buffer this string has, so no allocation can happen.
		memcpy(fData, other.fData, size_t(other.fLength) + 1);
		fLength = other.fLength;
	} else {
		if (!_IsInline())
			dorvane_detail::Release(fData);
		fData = other.fData;
		fLength = other.fLength;
		fCapacity = other.fCapacity;
		other.fData = other.fInline;
		other.fCapacity = kInlineCapacity;
	}
	other.fLength = 0;
	other.fData[0] = '\0';
	return *this;
}

BString& BString::operator=(const char* text) noexcept
{
	size_t length = TextLength(text);
	if (length <= size_t(kMaxLength))
		_SetTo(text, int32(length));
	return *this;
}

BString& BString::operator+=(const char* text) noexcept
{
	size_t length = TextLength(text);
	if (length <= size_t(kMaxLength))
		_DoAppend(text, int32(length));
	return *this;
}

// The counted append where the text does not fit the current block.
BString& BString::_GrowAppend(const char* text, int32 length) noexcept
{
	if (text == nullptr || length <= 0)
		return *this;
	int64 newLength = int64(fLength) + length;
	if (newLength > fCapacity) {
		// Grow, keeping the old block alive until text is copied: text may
		// be this string's own content.
		char* oldData = fData;
		bool oldInline = _IsInline();
		if (!_Reserve(newLength, true))
			return *this;
		memcpy(fData + fLength, text, size_t(length));
		if (!oldInline && oldData != fData)
			dorvane_detail::Release(oldData);
	} else {
		memcpy(fData + fLength, text, size_t(length));
	}
	fLength = int32(newLength);
	fData[fLength] = '\0';
	return *this;
}

// Gives the empty string a block for room bytes (and the NUL).
char* BString::_GrowEmpty(int32 room) noexcept
{
	char* oldData = fData;
	bool oldInline = _IsInline();
	if (room < 0 || !_Reserve(room, false))
		return nullptr;
	if (!oldInline)
		dorvane_detail::Release(oldData);
	return fData;
}

char* BString::_GrowKeeping(int32 length, int32 room) noexcept
{
	fLength = length;
	char* oldData = fData;
	bool oldInline = _IsInline();
	if (!_Reserve(int64(length) + room, true))
		return fData;
	if (!oldInline)
		dorvane_detail::Release(oldData);
	return fData;
}

bool BString::operator==(const char* text) const noexcept
{
	size_t length = TextLength(text);
	return length == size_t(fLength) && (length == 0 || memcmp(fData, text, length) == 0);
}

bool BString::operator==(const BString& other) const noexcept
{
	return fLength == other.fLength && memcmp(fData, other.fData, size_t(fLength)) == 0;
}

// Makes the content the length bytes at text; text may lie inside the
// current content, which is then never reallocated (it fits already).
void BString::_SetTo(const char* text, int32 length) noexcept
{
	if (length > fCapacity) {
		char* oldData = fData;
		bool oldInline = _IsInline();
		if (!_Reserve(length, false))
			return;
		if (!oldInline)
			dorvane_detail::Release(oldData);
	}
	if (length > 0)
		memmove(fData, text, size_t(length));
	fLength = length;
	fData[fLength] = '\0';
}

// Points fData at a new heap block for at least length bytes (and the NUL),
// copying the current content when asked. The old block is the caller's to
// release. Returns false, changing nothing, when length is beyond
// kMaxLength.
bool BString::_Reserve(int64 length, bool keepContent) noexcept
{
	if (length > kMaxLength)
		return false;
	int64 capacity = int64(fCapacity) * 2;
	if (capacity < length)
		capacity = length;
	if (capacity > kMaxLength)
		capacity = kMaxLength;
	char* block = static_cast<char*>(dorvane_detail::Allocate(size_t(capacity) + 1));
	if (keepContent)
		memcpy(block, fData, size_t(fLength) + 1);
	else
		block[0] = '\0';
	fData = block;
	fCapacity = int32(capacity);
	return true;
}

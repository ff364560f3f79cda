// String.h - BString, the platform's text class.
//
// A BString holds a run of bytes and keeps a NUL after it, so String() can
// be handed to any C function. The content is a value: copies are
// independent, and a string releases its storage with itself. Texts of up
// to kInlineCapacity bytes live inside the object and need no heap at all;
// longer ones move to a heap block that grows by doubling and is kept when
// the string is shortened or cleared, so a string that is refilled again
// and again allocates only while it grows.
//
//   BString s("9");
//   s += ':';            // "9:"
//   s += "05";           // "9:05", Length() == 4
//   s == "9:05"          // true; s == "9:5" is false, case and bytes count
//
// Bad input is handled, never faulted on: a null text reads as the empty
// text everywhere, a negative count appends nothing, and appending a
// string's own text to it is safe. The length is an int32; an append that
// would take it past kMaxLength appends nothing. Nothing throws: running
// out of memory ends the program with a message.
#ifndef DORVANE_STRING_H
#define DORVANE_STRING_H

#include "SupportDefs.h"

class DV_API BString {
public:
	static constexpr int32 kInlineCapacity = 31; // bytes held without the heap
	static constexpr int32 kMaxLength = INT32_MAX - 1;

	BString() noexcept : fData(fInline), fLength(0), fCapacity(kInlineCapacity)
	{
		fInline[0] = '\0';
	}
	BString(const char* text) noexcept; // a copy of text up to its NUL
	BString(const BString& other) noexcept;
	BString(BString&& other) noexcept; // takes over other's heap block; other is left empty
	~BString()
	{
		if (!_IsInline())
			_Release();
	}

	BString& operator=(const BString& other) noexcept;
	BString& operator=(BString&& other) noexcept;
	BString& operator=(const char* text) noexcept; // text may point into this string

	// Empties the string; a heap block is kept for the next content.
	void MakeEmpty() noexcept
	{
		fLength = 0;
		fData[0] = '\0';
	}

	// The content followed by a NUL; "" when empty, never null. The pointer
	// stays valid until the string is next changed.
	const char* String() const noexcept { return fData; }
	// The number of bytes of the content, without the NUL.
	int32 Length() const noexcept { return fLength; }

	BString& operator+=(const char* text) noexcept; // appends text up to its NUL
	BString& operator+=(const BString& other) noexcept
	{
		return _DoAppend(other.fData, other.fLength);
	}
	BString& operator+=(char c) noexcept // appends that one byte, also a NUL byte
	{
		if (fLength < fCapacity) {
			fData[fLength] = c;
			fData[++fLength] = '\0';
			return *this;
		}
		return _DoAppend(&c, 1);
	}

	// Appends exactly length bytes of text, NUL bytes included; nothing
	// when length <= 0 or text is null.
	BString& _DoAppend(const char* text, int32 length) noexcept
	{
		if (length > 0 && length <= fCapacity - fLength && text != nullptr) {
			char* end = fData + fLength;
			for (int32 i = 0; i < length; ++i)
				end[i] = text[i];
			end[length] = '\0';
			fLength += length;
			return *this;
		}
		return _GrowAppend(text, length);
	}

	// True when the content and text have the same length and the same
	// bytes (a null text is the empty text).
	bool operator==(const char* text) const noexcept;
	bool operator==(const BString& other) const noexcept;
	bool operator!=(const char* text) const noexcept { return !(*this == text); }
	bool operator!=(const BString& other) const noexcept { return !(*this == other); }

private:
	// The template engine of the formatting library writes its text in
	// place, and nothing else may: only it can set a length unchecked.
	friend class CString;

	// Empties the string and returns its buffer with room for at least
	// room bytes and a NUL; null, with the string left empty, when room is
	// beyond kMaxLength.
	char* _EmptyForWriting(int32 room) noexcept
	{
		MakeEmpty();
		return room <= fCapacity ? fData : _GrowEmpty(room);
	}
	// Ends the text written into that buffer after length bytes, which is
	// at most the room asked for; end is fData + length.
	void _SetWrittenLength(char* end, int32 length) noexcept
	{
		fLength = length;
		*end = '\0';
	}

	// Makes the first length bytes the content, as written there, and
	// grows the buffer to room for room more bytes after them; the caller
	// has made sure length + room is at most kMaxLength.
	char* _GrowKeeping(int32 length, int32 room) noexcept;

	char* _GrowEmpty(int32 room) noexcept;
	BString& _GrowAppend(const char* text, int32 length) noexcept;
	void _Release() noexcept;
	void _SetTo(const char* text, int32 length) noexcept;
	bool _Reserve(int64 length, bool keepContent) noexcept;
	bool _IsInline() const noexcept { return fData == fInline; }

	char* fData;     // fInline or a heap block of fCapacity + 1 bytes
	int32 fLength;   // 0..fCapacity; fData[fLength] is NUL
	int32 fCapacity; // kInlineCapacity..kMaxLength
	char fInline[kInlineCapacity + 1];
};

#endif // DORVANE_STRING_H

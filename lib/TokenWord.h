// TokenWord.h - how the vocabularies look up a token name (not installed).
//
// A name of up to eight bytes packs into one 64-bit word, first byte
// lowest, so a vocabulary finds a token with one length and one word
// comparison per table row instead of a byte-by-byte compare.
#ifndef DORVANE_TOKEN_WORD_H
#define DORVANE_TOKEN_WORD_H

#include "String.h"

namespace dorvane_detail {

constexpr int32 kMaxWordName = 8;

// The word of the first length bytes of name (length 0..kMaxWordName).
constexpr uint64 PackName(const char* name, int32 length)
{
	uint64 word = 0;
	for (int32 i = 0; i < length; ++i)
		word |= uint64(uint8(name[i])) << (8 * i);
	return word;
}

constexpr int32 NameLength(const char* name)
{
	int32 length = 0;
	while (name[length] != '\0')
		++length;
	return length;
}

// One row's key: the name's length and word.
struct TokenKey {
	int32 length;
	uint64 word;

	constexpr TokenKey(const char* name)
	    : length(NameLength(name)), word(PackName(name, NameLength(name)))
	{
	}
	// The key of a token; one no row matches when the token is too long.
	static TokenKey Of(const BString& token)
	{
		TokenKey key("");
		if (token.Length() > kMaxWordName) {
			key.length = -1;
			return key;
		}
		key.length = token.Length();
		key.word = PackName(token.String(), key.length);
		return key;
	}
	constexpr bool operator==(const TokenKey& other) const
	{
		return length == other.length && word == other.word;
	}
};

} // namespace dorvane_detail

#endif // DORVANE_TOKEN_WORD_H

// CaseFold.h - letter case folded by the rules of a locale, and the UTF-8
// it works on (not installed).
//
// Two texts that differ only in the case of their letters fold to the same
// code points. A code point folds to towlower(towupper(c)) of the locale,
// so the locale's own pairs decide: in tr_TR "I" folds with the dotless
// "ı" and "İ" with "i", elsewhere "I", "i" and "ı" fold together; a Greek
// final "ς" folds with "σ" and "Σ". The few letters whose other case is
// more than one letter fold to several: "ß" and "ẞ" to "ss", the Latin and
// Armenian ligatures to their letters, so "STRASSE" and "straße" agree.
// ASCII letters are folded from a table made once per locale, and so are
// the letters a locale remembers (the letters of its names and their other
// cases, the ones a text of its names is made of); any other letter asks
// the C library.
#ifndef DORVANE_CASE_FOLD_H
#define DORVANE_CASE_FOLD_H

#include "SupportDefs.h"

#include <locale.h>

namespace dorvane_detail {

// Decodes the code point that starts at text into *cp and returns its
// bytes, 1..4; 0 at the NUL and at bytes that are not UTF-8 (a stray
// continuation byte, an overlong form, a surrogate, past U+10FFFF). Each
// byte is read only after the one before it proved a lead of more.
int32 DecodeUtf8(const char* text, uint32* cp) noexcept;

// The most code points one code point folds to.
constexpr int32 kMaxFoldWidth = 3;

class CaseFold {
public:
	// Folds by the LC_CTYPE of locale, which must outlive the object.
	void Init(locale_t locale) noexcept;

	// Keeps the fold of cp and of its upper and lower case in the table,
	// while it has room.
	void Remember(uint32 cp) noexcept;

	// Folds the code point at the start of text: its folded code points go
	// to out and their count to *count. Returns the bytes read, or 0 at
	// the NUL or at bytes that are not UTF-8.
	int32 FoldNext(const char* text, uint32* out, int32* count) const noexcept
	{
		const uint8 lead = uint8(text[0]);
		if (lead - 1u < 127u) [[likely]] {
			out[0] = ascii[lead];
			*count = 1;
			return 1;
		}
		uint32 cp;
		const int32 bytes = DecodeUtf8(text, &cp);
		if (bytes != 0)
			*count = FoldOther(cp, out);
		return bytes;
	}

private:
	int32 FoldOther(uint32 cp, uint32* out) const noexcept;
	void Keep(uint32 cp, uint32 folded) noexcept;

	// The remembered letters: open addressing on a multiplicative hash, 0
	// an empty slot, filled to at most three quarters.
	static constexpr int32 kRememberBits = 9;
	static constexpr int32 kRememberSlots = 1 << kRememberBits;
	static uint32 Slot(uint32 cp) noexcept { return (cp * 0x9e3779b1u) >> (32 - kRememberBits); }
	struct Remembered {
		uint32 cp;
		uint32 folded;
	};

	locale_t locale_ = nullptr;
	uint32 ascii[128] = {};
	int32 remembered_count = 0;
	uint64 asked_ascii[2] = {}; // the ASCII letters Remember has seen
	Remembered remembered[kRememberSlots] = {};
};

} // namespace dorvane_detail

#endif // DORVANE_CASE_FOLD_H

#include "CaseFold.h"

#include <initializer_list>

#include <wctype.h>

namespace dorvane_detail {

int32 DecodeUtf8(const char* text, uint32* cp) noexcept
{
	const uint32 lead = uint8(text[0]);
	if (lead < 0x80) {
		*cp = lead;
		return lead != 0 ? 1 : 0;
	}
	int32 length;
	uint32 value, lowest;
	if (lead >= 0xc2 && lead <= 0xdf) {
		length = 2;
		value = lead & 0x1f;
		lowest = 0x80;
	} else if (lead >= 0xe0 && lead <= 0xef) {
		length = 3;
		value = lead & 0x0f;
		lowest = 0x800;
	} else if (lead >= 0xf0 && lead <= 0xf4) {
		length = 4;
		value = lead & 0x07;
		lowest = 0x10000;
	} else {
		return 0;
	}
	for (int32 i = 1; i < length; ++i) {
		const uint32 next = uint8(text[i]);
		if ((next & 0xc0) != 0x80)
			return 0;
		value = value << 6 | (next & 0x3f);
	}
	if (value < lowest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
		return 0;
	*cp = value;
	return length;
}

namespace {

// The letters whose fold is more than one letter, by code point: each
// folds to its letters as Unicode's full case folding gives them.
struct WideFold {
	uint32 cp;
	uint32 folded[kMaxFoldWidth];
};
constexpr WideFold kWideFolds[] = {
    {0x00df, {'s', 's'}},               // ß
    {0x0149, {0x02bc, 'n'}},            // ŉ
    {0x01f0, {'j', 0x030c}},            // ǰ
    {0x0390, {0x03b9, 0x0308, 0x0301}}, // ΐ
    {0x03b0, {0x03c5, 0x0308, 0x0301}}, // ΰ
    {0x0587, {0x0565, 0x0582}},         // և
    {0x1e96, {'h', 0x0331}},            // ẖ
    {0x1e97, {'t', 0x0308}},            // ẗ
    {0x1e98, {'w', 0x030a}},            // ẘ
    {0x1e99, {'y', 0x030a}},            // ẙ
    {0x1e9a, {'a', 0x02be}},            // ẚ
    {0x1e9e, {'s', 's'}},               // ẞ
    {0xfb00, {'f', 'f'}},               // ﬀ
    {0xfb01, {'f', 'i'}},               // ﬁ
    {0xfb02, {'f', 'l'}},               // ﬂ
    {0xfb03, {'f', 'f', 'i'}},          // ﬃ
    {0xfb04, {'f', 'f', 'l'}},          // ﬄ
    {0xfb05, {'s', 't'}},               // ﬅ
    {0xfb06, {'s', 't'}},               // ﬆ
    {0xfb13, {0x0574, 0x0576}},         // ﬓ
    {0xfb14, {0x0574, 0x0565}},         // ﬔ
    {0xfb15, {0x0574, 0x056b}},         // ﬕ
    {0xfb16, {0x057e, 0x0576}},         // ﬖ
    {0xfb17, {0x0574, 0x056d}},         // ﬗ
};

} // namespace

void CaseFold::Init(locale_t locale) noexcept
{
	locale_ = locale;
	for (uint32 c = 0; c < 128; ++c) {
		uint32 folded = c;
		if (locale != nullptr)
			folded = uint32(towlower_l(towupper_l(wint_t(c), locale), locale));
		else if (c >= 'A' && c <= 'Z')
			folded = c - 'A' + 'a';
		ascii[c] = folded;
	}
}

namespace {

// The one code point cp folds to where it folds to one, else 0.
uint32 NarrowFold(uint32 cp, locale_t locale)
{
	for (const WideFold& wide : kWideFolds)
		if (wide.cp == cp)
			return 0;
	return uint32(towlower_l(towupper_l(wint_t(cp), locale), locale));
}

} // namespace

void CaseFold::Keep(uint32 cp, uint32 folded) noexcept
{
	if (cp < 128 || folded == 0 || remembered_count >= kRememberSlots / 4 * 3)
		return;
	for (uint32 i = Slot(cp);; i = (i + 1) & (kRememberSlots - 1)) {
		if (remembered[i].cp == cp)
			return;
		if (remembered[i].cp == 0) {
			remembered[i] = {cp, folded};
			++remembered_count;
			return;
		}
	}
}

void CaseFold::Remember(uint32 cp) noexcept
{
	if (locale_ == nullptr)
		return;
	// Each letter once: an ASCII one by its bit, any other by its slot.
	if (cp < 128) {
		const uint64 bit = uint64(1) << (cp & 63);
		if ((asked_ascii[cp >> 6] & bit) != 0)
			return;
		asked_ascii[cp >> 6] |= bit;
	} else {
		for (uint32 i = Slot(cp); remembered[i].cp != 0; i = (i + 1) & (kRememberSlots - 1))
			if (remembered[i].cp == cp)
				return;
	}
	for (const wint_t c :
	     {wint_t(cp), towupper_l(wint_t(cp), locale_), towlower_l(wint_t(cp), locale_)})
		Keep(uint32(c), NarrowFold(uint32(c), locale_));
}

int32 CaseFold::FoldOther(uint32 cp, uint32* out) const noexcept
{
	for (uint32 i = Slot(cp); remembered[i].cp != 0; i = (i + 1) & (kRememberSlots - 1)) {
		if (remembered[i].cp == cp) {
			out[0] = remembered[i].folded;
			return 1;
		}
	}
	if (cp >= kWideFolds[0].cp && cp <= 0xfb17) {
		// A binary search of the few: most letters are not among them.
		int32 low = 0, high = int32(sizeof kWideFolds / sizeof kWideFolds[0]) - 1;
		while (low <= high) {
			const int32 mid = (low + high) / 2;
			if (kWideFolds[mid].cp == cp) {
				int32 count = 0;
				while (count < kMaxFoldWidth && kWideFolds[mid].folded[count] != 0) {
					out[count] = kWideFolds[mid].folded[count];
					++count;
				}
				return count;
			}
			if (kWideFolds[mid].cp < cp)
				low = mid + 1;
			else
				high = mid - 1;
		}
	}
	out[0] = locale_ == nullptr ? cp : uint32(towlower_l(towupper_l(wint_t(cp), locale_), locale_));
	return 1;
}

} // namespace dorvane_detail

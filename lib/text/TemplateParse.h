// TemplateParse.h - reads a text back through a template (not installed).
//
// The reading side of the template engine, shared by the vocabularies.
// The template is scanned by the same rules as CString::Format: literal
// bytes match themselves exactly, %% matches one percent sign, every other
// complete token is handed to the vocabulary's step, and a token without
// its closing percent sign ends the template (as it ends the printed text).
// The whole text must be used up.
//
// A step reads one token at a place in the text. It may match in several
// ways (a number of one or of two digits, a name that is a prefix of
// another): its choice argument picks the way, 0 first, and it returns the
// bytes it read, -1 when there is no such way, or -2 when this way does
// not fit but the next may. It stores what it read in
// the fields, a plain value that the matcher copies at each choice, so a
// choice taken back takes back its fields too. When a later part of the
// template fails, the matcher returns to the latest choice and tries the
// next way; "%year%%0mm%%0day%" thus reads "20241109" as 2024, 11, 09.
//
// The search keeps every choice on the way it has taken, one per token
// read, so it goes back as far as it must; a reading whose tokens fit is
// handed to an accept step, which may still refuse it (a date that does
// not exist, tokens that disagree), and then the search goes on to the
// next reading. It gives up after a number of steps bounded by the
// template's length (see below), so no template and no text can make it
// run long.
#ifndef DORVANE_TEMPLATE_PARSE_H
#define DORVANE_TEMPLATE_PARSE_H

#include "DorvanePortability.h"
#include "DorvaneTokens.h"
#include "Memory.h"
#include "String.h"
#include "TemplateScan.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace dorvane_detail {

// Choices kept on the stack; a template of more tokens keeps the rest on
// the heap.
constexpr int32 kStackChoices = 32;
constexpr int32 kNoWayRead = -1;   // CString::kNoWay
constexpr int32 kNextWayRead = -2; // CString::kNextWay
constexpr int64 kBaseSteps = 1 << 16;

// Whether format is the template constant, compared byte by byte up to
// its NUL: each byte of format is read only after the one before matched.
template <size_t N, size_t... I>
DV_ALWAYS_INLINE inline bool IsTemplate(const char* format, const char (&constant)[N],
                                        std::index_sequence<I...>)
{
	return ((format[I] == constant[I]) && ...); // each a comparison with a constant
}

template <size_t N>
DV_ALWAYS_INLINE inline bool IsTemplate(const char* format, const char (&constant)[N])
{
	return IsTemplate(format, constant, std::make_index_sequence<N>());
}

// x, with the optimiser kept from knowing where it came from: a flag made
// by a comparison on the text stays arithmetic instead of being turned
// back into a branch on the text, which would go either way at random
// (docs/PERFORMANCE.md, Parsing: a number of one digit or two is read
// without a branch on which).
DV_ALWAYS_INLINE inline uint32 HideOrigin(uint32 x)
{
	DV_HIDE_ORIGIN(x);
	return x;
}

// ReadDigits of at most two digits: one digit or two, told apart without
// a branch (a field of one or two digits has either at random).
inline int32 ReadTwoDigits(const char* text, int32 minDigits, int32 choice, int32* value)
{
	// Each byte is read only after the one before it proved no NUL.
	const uint32 first = uint32(uint8(text[0])) - '0';
	if (first > 9)
		return kNoWayRead;
	const uint32 second = uint32(uint8(text[1])) - '0';
	const int32 length = 1 + int32(second <= 9) - choice;
	if (choice < 0 || length < minDigits || length < 1)
		return kNoWayRead;
	// The second digit added under a mask.
	const uint32 both = HideOrigin(0u - uint32(length == 2));
	*value = int32(first + (both & (first * 9 + second)));
	return length;
}

// What CString::ReadNumber and CString::ReadName do (see CString.h), for
// the vocabularies to call without a call into the library's interface.
inline int32 ReadDigits(const char* text, int32 minDigits, int32 maxDigits, int32 choice,
                        int32* value)
{
	if (maxDigits == 2)
		return ReadTwoDigits(text, minDigits, choice, value);
	// More than 10 digits never make an int32.
	maxDigits = maxDigits < 10 ? maxDigits : 10;
	int32 digits = 0;
	while (digits < maxDigits && uint32(uint8(text[digits])) - '0' <= 9)
		++digits;
	const int32 length = digits - choice;
	if (choice < 0 || length < minDigits || length < 1)
		return kNoWayRead;
	int64 number = 0;
	for (int32 i = 0; i < length; ++i)
		number = number * 10 + (text[i] - '0');
	if (number > INT32_MAX)
		return kNextWayRead;
	*value = int32(number);
	return length;
}

// The bytes of name that text starts with, compared without regard to
// ASCII case, or -1.
inline int32 MatchName(const char* text, const char* name)
{
	if (name == nullptr || name[0] == '\0')
		return -1;
	const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
	int32 i = 0;
	for (; name[i] != '\0'; ++i)
		if (fold(text[i]) != fold(name[i]))
			return -1;
	return i;
}

DV_ALWAYS_INLINE inline int32 ReadOneOf(const char* text, const char* const* names, int32 count,
                                        int32 choice, int32* index)
{
	if (names == nullptr || choice < 0)
		return kNoWayRead;
	// The ways in order: longer first, then lower index. Each round finds
	// the next one after the last found.
	int32 lastLength = INT32_MAX, lastIndex = -1;
	for (int32 round = 0; round <= choice; ++round) {
		int32 bestLength = -1, bestIndex = -1;
		for (int32 i = 0; i < count; ++i) {
			const int32 length = MatchName(text, names[i]);
			if (length < 0)
				continue;
			const bool afterLast = length < lastLength || (length == lastLength && i > lastIndex);
			if (afterLast && length > bestLength) {
				bestLength = length;
				bestIndex = i;
			}
		}
		if (bestIndex < 0)
			return kNoWayRead;
		lastLength = bestLength;
		lastIndex = bestIndex;
	}
	*index = lastIndex;
	return lastLength;
}

// ---- the readers of the rows ----
//
// Each reads the choice-th way of its token at text into fields, as a
// row's reader does (see TokenRow in TokenTable.h), with what sets the
// token apart given as template arguments.

// A number of MinDigits..MaxDigits digits in Low..High (Low >= 0) into
// the field.
template <typename Fields, auto Field, int32 MinDigits, int32 MaxDigits, int32 Low, int32 High>
DV_ALWAYS_INLINE inline int32 ReadNumberField(const char* text, int32 choice, Fields& fields,
                                              const char* const*)
{
	int32 value;
	const int32 read = ReadDigits(text, MinDigits, MaxDigits, choice, &value);
	if (read < 0)
		return read;
	if (uint32(value) - uint32(Low) > uint32(High - Low))
		return kNextWayRead;
	return fields.Set(Field, value) ? read : kNextWayRead;
}

// One of the Count names into the field, the first standing for Low.
template <typename Fields, auto Field, int32 Low, int32 Count>
DV_ALWAYS_INLINE inline int32 ReadNameField(const char* text, int32 choice, Fields& fields,
                                            const char* const* names)
{
	int32 index;
	const int32 read = ReadOneOf(text, names, Count, choice, &index);
	if (read < 0)
		return read;
	return fields.Set(Field, Low + index) ? read : kNextWayRead;
}

// The bytes of format that Format reads: up to its NUL, at most
// kTemplateLimit.
inline int32 TemplateLength(const char* format)
{
	const size_t length = strlen(format);
	return length < size_t(kTemplateLimit) ? int32(length) : kTemplateLimit;
}

// The steps of a template as the search walks them. Next(at, step) puts
// the step that starts at at (0 for the first) into step and returns where
// the one after it starts.
//
// Scanning: the template's text scanned a step at a time, as Format scans
// it, find(name, length) giving a name's row or -1.
template <typename Find>
struct Scanning {
	const char* text;
	int32 length;
	Find find;

	int32 Next(int32 at, Step& step) const { return ScanStep(text, at, length, step, find); }
};
template <typename Find>
Scanning(const char*, int32, Find) -> Scanning<Find>;

// The steps of a scan made before (a kept scan), each at its index.
struct ScannedSteps {
	const Step* steps;

	int32 Next(int32 at, Step& step) const
	{
		step = steps[at];
		return at + 1;
	}
};

// Matches all of text against the template of length bytes at format,
// whose steps walk gives (Scanning or ScannedSteps); on success leaves the
// fields the steps stored in fields and returns true. step(name, length,
// row, at, choice, fields) reads the token of that name and row (kUnknown
// where the scan found none) at the text position at as described above;
// accept(fields) is asked about each reading whose tokens matched the
// whole text, and the search goes on where it says no.
//
// The search reads at most kBaseSteps tokens plus four per byte of the
// template, so a template read without going back (no more than one token
// per three bytes) never runs out.
template <typename Fields, typename Steps, typename ReadStep, typename Accept>
bool MatchTemplate(const char* text, const char* format, int32 length, const Steps& walk,
                   Fields& fields, ReadStep&& step, Accept&& accept)
{
	struct Choice {
		int32 name; // the token: its name, row, and where the template goes on
		int32 name_length;
		int32 row;
		int32 resume;
		int64 textPos; // where the token was read
		int32 next;    // the way to try when it comes to this choice again
		Fields fields; // the fields before the token was read
	};
	static_assert(std::is_trivially_copyable_v<Choice>);
	// Left uninitialised: a slot is written before it is read, and
	// clearing all of them would cost more than most parses (docs/PERFORMANCE.md, Parsing).
	union Slot {
		Slot() {}
		Choice choice;
	} stack[kStackChoices];
	// The choices on the way taken, oldest first: one for each token read,
	// so never more than the template has tokens.
	Choice* choices = &stack[0].choice;
	int32 room = kStackChoices, count = 0;
	struct Heap {
		Choice* block = nullptr;
		~Heap() { Release(block); }
	} heap;
	int64 steps = 0;
	const int64 maxSteps = kBaseSteps + 4 * int64(length);

	Fields current = fields;
	Step s;
	int32 next = 0; // where the step after s starts
	int64 t = 0;
	int32 retry = -1; // >= 0: the token of s is read again with this way

	for (;;) {
		bool failed = false;
		if (retry < 0) {
			next = walk.Next(next, s);
			const char* const run = format + s.literal;
			for (int32 k = 0; k < s.literal_length; ++k)
				if (text[t + k] != run[k]) { // a NUL of the text differs too
					failed = true;
					break;
				}
			if (!failed)
				t += s.literal_length;
		}
		if (!failed && Last(s)) {
			// The end, or a token without its closing percent sign, which
			// ends the template.
			if (text[t] == '\0' && accept(current)) {
				fields = current;
				return true;
			}
			failed = true;
		} else if (!failed && s.row == kEscape) {
			// %% is a percent sign.
			if (text[t] == '%') {
				++t;
				continue;
			}
			failed = true;
		} else if (!failed) {
			if (++steps > maxSteps)
				return false;
			const int32 choice = retry < 0 ? 0 : retry;
			retry = -1;
			Fields before = current;
			const int32 read =
			    step(format + s.name, s.name_length, s.row, text + t, choice, current);
			if (read >= 0) {
				// Remember the next way, then go on after the token.
				if (count == room) [[unlikely]] {
					Choice* const grown = AllocateArray<Choice>(size_t(2 * room));
					memcpy(static_cast<void*>(grown), choices, sizeof(Choice) * size_t(count));
					Release(heap.block);
					heap.block = choices = grown;
					room *= 2;
				}
				new (&choices[count++])
				    Choice{s.name, s.name_length, s.row, next, t, choice + 1, before};
				t += read;
				continue;
			}
			current = before;
			if (read == kNextWayRead) {
				retry = choice + 1; // the same token, its next way
				continue;
			}
			failed = true;
		}
		// This way failed: back to the latest token, its next way.
		if (count == 0)
			return false;
		const Choice& back = choices[--count];
		s.name = back.name;
		s.name_length = back.name_length;
		s.row = back.row;
		next = back.resume;
		t = back.textPos;
		retry = back.next;
		current = back.fields;
	}
}

} // namespace dorvane_detail

#endif // DORVANE_TEMPLATE_PARSE_H

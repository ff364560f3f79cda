// TokenTable.h - the scanned form of a template and the token tables of
// the vocabularies (not installed).
//
// A template is scanned once into steps: each step is a run of literal
// text followed by one token (or by the end of the template). A vocabulary
// is a table of rows, one per token name, each with the action that writes
// the token's text; the scan looks each name up once, so expanding the same
// template again runs the steps without reading a name. The default
// templates are scanned when the library is compiled, and their steps are
// expanded with every action known to the compiler.
//
// A row has room for more than its format action: a parser reading the
// same table the other way adds its own action beside it.
#ifndef DORVANE_TOKEN_TABLE_H
#define DORVANE_TOKEN_TABLE_H

#include "CString.h"
#include "Memory.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorvane_detail {

// ---- names ----

// Format reads at most this many bytes of a template and stops there as
// at the template's NUL: the int32 cursor holds every index up to it, and
// a template of plain text that long still fits the text.
constexpr int32 kTemplateLimit = BString::kMaxLength;

// A name of up to eight bytes packs into one 64-bit word, first byte
// lowest, so a row is found with one length and one word comparison.
constexpr int32 kMaxWordName = 8;

constexpr uint64 PackName(const char* name, int32 length)
{
	uint64 word = 0;
	for (int32 i = 0; i < length && i < kMaxWordName; ++i)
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

// A row's key: the name, its length and the word of its first bytes.
struct TokenKey {
	const char* name;
	int32 length;
	uint64 word;

	constexpr TokenKey(const char* text)
	    : name(text), length(NameLength(text)), word(PackName(text, length))
	{
	}
	constexpr bool Matches(const char* other, int32 otherLength) const
	{
		if (otherLength != length || PackName(other, otherLength) != word)
			return false;
		for (int32 i = kMaxWordName; i < length; ++i) // the bytes past the word
			if (other[i] != name[i])
				return false;
		return true;
	}
};

// ---- writing text ----

// A literal run of a scanned template is copied in whole words, so up to
// this many bytes are read and written past a short run; a scanned
// template's copy is followed by as many readable bytes.
constexpr int32 kSlack = 16;

// The two digits of 0..99 as 16-bit words, first digit lowest, and on to
// 127 those of n % 100, so that any 7-bit index reads two digits.
constexpr struct DigitPairs {
	uint16 pair[128];
	constexpr DigitPairs() : pair()
	{
		for (int n = 0; n < 128; ++n)
			pair[n] = uint16(('0' + n % 100 / 10) | ('0' + n % 10) << 8);
	}
} kDigitPairs;

// Writes the two digits of value (0..99).
inline char* WriteTwoDigits(char* out, uint32 value)
{
	if constexpr (std::endian::native == std::endian::little) {
		memcpy(out, &kDigitPairs.pair[value], 2);
	} else {
		out[0] = char('0' + value / 10);
		out[1] = char('0' + value % 10);
	}
	return out + 2;
}

// The text of "%ld" for a value of three digits or more, or negative.
inline char* WriteLongDigits(char* out, int32 value)
{
	uint32 magnitude = value < 0 ? 0u - uint32(value) : uint32(value);
	if (value < 0)
		*out++ = '-';
	int32 digits = 1;
	for (uint32 rest = magnitude; rest >= 10; rest /= 10)
		++digits;
	char* end = out + digits;
	for (char* p = end; p != out;) {
		*--p = char('0' + magnitude % 10);
		magnitude /= 10;
	}
	return end;
}

// The text of "%ld" for any value: at most 11 bytes.
inline char* WriteLong(char* out, int32 value)
{
	if (uint32(value) < 100) [[likely]] {
		// One or two digits without a branch on which: the pair, with the
		// leading zero of 0..9 shifted away.
		if constexpr (std::endian::native == std::endian::little) {
			const uint32 narrow = uint32(value) < 10;
			const uint32 pair = uint32(kDigitPairs.pair[value]) >> (8 * narrow);
			memcpy(out, &pair, 2);
			return out + 2 - narrow;
		}
	}
	return WriteLongDigits(out, value);
}

// The text of "%02ld": two digits for 0..99, else as "%ld".
inline char* WriteLong2(char* out, int32 value)
{
	if (uint32(value) < 100) [[likely]]
		return WriteTwoDigits(out, uint32(value));
	return WriteLong(out, value);
}

// The text of "%ld" and of "%02ld" for a value that its type keeps in
// 0..99, such as a field of a time. Only the low seven bits of the value
// are read, so that no other value, however made, reads outside the
// digit pairs: it writes two digits all the same.
inline uint32 Bounded99(int32 value)
{
	return uint32(value) & 127;
}
inline char* WriteSmall(char* out, int32 value)
{
	const uint32 v = Bounded99(value);
	if constexpr (std::endian::native == std::endian::little) {
		const uint32 narrow = v < 10;
		const uint32 pair = uint32(kDigitPairs.pair[v]) >> (8 * narrow);
		memcpy(out, &pair, 2);
		return out + 2 - narrow;
	} else {
		return WriteLong(out, int32(v));
	}
}
inline char* WriteSmall2(char* out, int32 value)
{
	return WriteTwoDigits(out, Bounded99(value));
}

// Writes length bytes of text; up to kSlack bytes are read and written
// past them.
inline char* WriteRun(char* out, const char* text, int32 length)
{
	if (length <= kSlack) {
		memcpy(out, text, 8);
		memcpy(out + 8, text + 8, 8);
	} else {
		memcpy(out, text, size_t(length));
	}
	return out + length;
}

constexpr char kUnknownToken[] = "Unknown Token: \"";
constexpr int32 kUnknownText = int32(sizeof kUnknownToken - 1) + 1; // around the name

// What CString::AddToken writes for a name no vocabulary knows.
inline char* WriteUnknown(char* out, const char* name, int32 length)
{
	memcpy(out, kUnknownToken, sizeof kUnknownToken - 1);
	out += sizeof kUnknownToken - 1;
	memcpy(out, name, size_t(length));
	out += length;
	*out++ = '"';
	return out;
}

// ---- the vocabularies ----

// How Parse reads a token back: the other direction of the same row. A
// number has min_digits..max_digits digits (after a minus sign where low
// is negative) and a value in low..high, stored in the vocabulary's field;
// a name is one of the names of the vocabulary's table `names`, whose
// first entry stands for low. Kinds from kOwnRead on are read by the
// vocabulary's own code.
enum ReadKind : int32 { kNoRead, kReadNumber, kReadName, kOwnRead };

struct ReadRule {
	int32 kind = kNoRead;
	int32 field = 0;
	int32 min_digits = 0, max_digits = 0;
	int32 low = 0, high = 0;
	int32 names = 0;
};

// A step of the reading plan kept beside a scan: the step's literal run
// as the bytes to match, and the row of its token, or what the engine
// itself reads (kEnd, kDropped, kEscape; kUnknown also for a row that
// Parse cannot read).
struct ReadStep {
	uint64 word = 0;         // the run's first bytes, first lowest: a run of one byte
	int32 literal = 0;       // the run in the scan's text, for a longer one
	int32 literal_length = 0;
	int32 row = 0;
};

// One token of a vocabulary reading a Value: its name, the action that
// writes its text for a value and returns the end of it, the most bytes
// the action writes (its text, and any bytes past it that a whole-word
// store touches), and how Parse reads it.
template <typename Value>
struct TokenRow {
	TokenKey key;
	char* (*format)(char* out, const Value& value);
	int32 max_write;
	ReadRule read = {};
};

// Reads the token of row with read(std::integral_constant<size_t, row>),
// each row's call inlined with its rule known to the compiler: a jump on
// the row instead of a reading of its rule.
template <const auto& Rows, typename Read, size_t... R>
[[gnu::always_inline]] inline int32 ReadByRow(int32 row, Read read, std::index_sequence<R...>)
{
	int32 length = -1;
	(void)((row == int32(R) && (length = read(std::integral_constant<size_t, R>()), true)) || ...);
	return length;
}

// The row of a name among count rows, or -1.
template <typename Value>
constexpr int32 FindRow(const TokenRow<Value>* rows, int32 count, const char* name, int32 length)
{
	for (int32 i = 0; i < count; ++i)
		if (rows[i].key.Matches(name, length))
			return i;
	return -1;
}

template <typename Value, size_t N>
constexpr int32 FindRow(const TokenRow<Value> (&rows)[N], const char* name, int32 length)
{
	return FindRow(rows, int32(N), name, length);
}

// ---- the scan ----

// A step's token: a row of the vocabulary, or what the engine itself does.
enum : int32 {
	kEnd = -1,     // the template ends after the literal run
	kDropped = -2, // a token without its closing percent sign: dropped, the template ends
	kEscape = -3,  // the empty name: a percent sign
	kUnknown = -4, // a name the vocabulary lacks
};

struct Step {
	int32 literal = 0; // the literal run: literal .. literal + literal_length - 1
	int32 literal_length = 0;
	int32 name = 0; // the name between the percent signs; for kEnd, the end
	int32 name_length = 0;
	int32 row = kEnd; // a row index or one of the kinds above
	int32 room = 0;   // the most bytes the step writes
	uint64 word = 0;  // the first bytes of the literal run, as PackName packs them

	// Where the template continues: after the closing percent sign, or the
	// end for the last step.
	constexpr int32 Resume() const { return row == kEnd ? name : name + name_length + (row != kDropped); }
};

// The end of the run that starts at i: the index of the next percent sign
// or of the end (length, or the NUL where length is not known yet).
constexpr int32 RunEnd(const char* text, int32 i, int32 length)
{
	while (i < length && text[i] != '%' && text[i] != '\0')
		++i;
	return i;
}

// Scans the length bytes of text into steps, which has room for
// MaxSteps(text) of them, and returns their count. find(name, length)
// gives a name's row or -1. The steps' room is set by SetRoom.
template <typename Find>
constexpr int32 Scan(const char* text, int32 length, Step* steps, Find find)
{
	int32 count = 0;
	int32 i = 0;
	for (;;) {
		Step& step = steps[count++];
		step.literal = i;
		i = RunEnd(text, i, length);
		step.literal_length = i - step.literal;
		step.word = PackName(text + step.literal,
		                     step.literal_length < kMaxWordName ? step.literal_length : kMaxWordName);
		if (i == length) {
			step.name = i;
			step.name_length = 0;
			step.row = kEnd;
			return count;
		}
		step.name = ++i;
		i = RunEnd(text, i, length);
		step.name_length = i - step.name;
		if (i == length) {
			step.row = kDropped;
			return count;
		}
		++i;
		if (step.name_length == 0) {
			step.row = kEscape;
		} else {
			const int32 row = find(text + step.name, step.name_length);
			step.row = row >= 0 ? row : kUnknown;
		}
	}
}

// Room for the steps of a template with this many percent signs.
constexpr int64 MaxSteps(int64 percents)
{
	return percents / 2 + 1;
}

// Sets the room of each step, the most bytes it touches from where it
// starts, its literal run copied exactly or (words) as RunSteps copies it,
// and returns the most bytes all of them touch: a step starts where the
// text of the steps before it ends, and each writes at most its literal
// run and the room of its token (max_write for a row). reach(i, bytes)
// is told that bound for the steps up to each one.
template <typename Value, typename Reach>
constexpr int64 SetRoom(Step* steps, int32 count, const TokenRow<Value>* rows, bool words,
                        Reach reach)
{
	int64 written = 0; // the most text the steps before this one write
	int64 most = 0;
	for (int32 i = 0; i < count; ++i) {
		Step& step = steps[i];
		int64 text = step.literal_length;
		if (step.row >= 0)
			text += rows[step.row].max_write;
		else if (step.row == kEscape)
			text += 1;
		else if (step.row == kUnknown)
			text += kUnknownText + step.name_length;
		int64 room = text;
		// A run of up to 8 bytes is stored as one word, up to 16 as two.
		if (words && step.literal_length <= kSlack) {
			const int64 run =
			    step.literal_length <= kMaxWordName && std::endian::native == std::endian::little
			        ? kMaxWordName
			        : kSlack;
			room = room < run ? run : room;
		}
		step.room = room > kTemplateLimit ? kTemplateLimit : int32(room);
		most = written + room > most ? written + room : most;
		reach(i, most);
		written += text;
	}
	return most;
}

// The token of a step: the action of its row, each row's action inlined,
// or what the engine itself does. One comparison chain of the row, which
// the compiler makes a single jump table. True after the last step.
template <const auto& Rows, typename Value, size_t... R>
[[gnu::always_inline]] inline bool RunToken(const Step& step, char*& out, const char* text,
                                            const Value& value, std::index_sequence<R...>)
{
	const int32 row = step.row;
	if (row == kEnd || row == kDropped)
		return true;
	if (row == kEscape) {
		*out++ = '%';
		return false;
	}
	if (row == kUnknown) {
		out = WriteUnknown(out, text + step.name, step.name_length);
		return false;
	}
	(void)((row == int32(R) && (out = Rows[R].format(out, value), true)) || ...);
	return false;
}

// Runs the steps from step on to the last, writing the text they write
// for value at out; returns its end. grow(out, room) makes room for room
// more bytes at out (Checked); without it, out has room for every step.
template <const auto& Rows, bool Checked, typename Value, typename Grow>
[[gnu::always_inline]] inline char* RunSteps(const Step* step, char* out, const char* text,
                                             const Value& value, Grow grow)
{
	for (;; ++step) {
		if constexpr (Checked)
			out = grow(out, step->room);
		if (step->literal_length <= kMaxWordName &&
		    std::endian::native == std::endian::little) [[likely]] {
			memcpy(out, &step->word, sizeof step->word);
			out += step->literal_length;
		} else {
			out = WriteRun(out, text + step->literal, step->literal_length);
		}
		if (RunToken<Rows>(*step, out, text, value, std::make_index_sequence<std::size(Rows)>()))
			return out;
	}
}

// ---- templates scanned when the library is compiled ----

// A template of N bytes (its NUL included) and its steps.
template <size_t N>
struct FixedTemplate {
	char text[N + kSlack];
	Step steps[N / 2 + 1];
	int64 reach[N / 2 + 1]; // the most bytes the steps up to each one touch
	int32 count;
	int32 length;
	int32 max_output;

	template <typename Value, size_t R>
	constexpr FixedTemplate(const char (&source)[N], const TokenRow<Value> (&rows)[R])
	    : text(), steps(), reach(), count(0), length(int32(N - 1)), max_output(0)
	{
		for (size_t i = 0; i < N; ++i)
			text[i] = source[i];
		count = Scan(text, length, steps, [&](const char* name, int32 nameLength) {
			return FindRow(rows, name, nameLength);
		});
		max_output = int32(
		    SetRoom(steps, count, rows, false, [&](int32 i, int64 most) { reach[i] = most; }));
	}
};

// The steps of a fixed template, each with its action called directly;
// need(out, room) gives room for room more bytes at out.
template <const auto& Template, const auto& Rows, typename Value, typename Need, size_t... I>
inline char* RunFixed(char* out, const Value& value, Need need, std::index_sequence<I...>)
{
	constexpr const char* text = Template.text;
	(
	    [&] {
		    constexpr Step step = Template.steps[I];
		    // Every string has room for kInlineCapacity bytes: no step
		    // that ends within them needs to ask.
		    if constexpr (step.room > 0 && Template.reach[I] > BString::kInlineCapacity)
			    out = need(out, step.room);
		    if constexpr (step.literal_length > 0 && step.literal_length <= kMaxWordName) {
			    // A short run as one constant word.
			    constexpr uint64 word = PackName(text + step.literal, step.literal_length);
			    if constexpr (std::endian::native == std::endian::little) {
				    memcpy(out, &word, size_t(step.literal_length));
				    out += step.literal_length;
			    } else {
				    memcpy(out, text + step.literal, size_t(step.literal_length));
				    out += step.literal_length;
			    }
		    } else if constexpr (step.literal_length > 0) {
			    memcpy(out, text + step.literal, size_t(step.literal_length));
			    out += step.literal_length;
		    }
		    if constexpr (step.row >= 0) {
			    constexpr auto format = Rows[step.row].format;
			    out = format(out, value);
		    } else if constexpr (step.row == kEscape) {
			    *out++ = '%';
		    } else if constexpr (step.row == kUnknown) {
			    out = WriteUnknown(out, text + step.name, step.name_length);
		    }
	    }(),
	    ...);
	return out;
}

template <const auto& Template, const auto& Rows, typename Value, typename Need>
inline char* RunFixed(char* out, const Value& value, Need need)
{
	return RunFixed<Template, Rows>(out, value, need,
	                                std::make_index_sequence<size_t(Template.count)>());
}

} // namespace dorvane_detail

namespace dorvane_detail {

// The compare below reads the kept text this many bytes before its start.
#if defined(__SSE2__)
constexpr int32 kKeptBlock = 16;
#else
constexpr int32 kKeptBlock = 8;
#endif

// Whether the C string text is the length bytes at kept, which are
// followed by a NUL and at least kKeptBlock - 1 more readable bytes and
// preceded by kKeptBlock readable bytes. The texts are compared a block
// at a time (16 bytes with SSE2, else 8): text in blocks aligned to their
// size, kept at the same distance from its start. So every block of text
// read holds at least one byte of text: the first one holds its first
// byte, and a further one is read only once every byte before it has
// matched a byte of kept other than its NUL, so text goes on at least to
// the block's first byte. An aligned block lies in one page, and in one
// heap block as memory checkers count it (an aligned load that reaches
// past the end of a heap block is no error to valgrind's memcheck). The
// bytes before text and past its NUL are masked out, so the result
// depends on text's own bytes only; the address sanitizer, which would
// see those reads, is left out of this function.
[[gnu::no_sanitize_address]] inline bool IsKeptText(const char* text, const char* kept,
                                                    int32 length)
{
	if constexpr (std::endian::native != std::endian::little)
		return strcmp(text, kept) == 0;
	const uintptr_t address = reinterpret_cast<uintptr_t>(text);
	const int32 offset = int32(address & uintptr_t(kKeptBlock - 1));
	const char* const at = reinterpret_cast<const char*>(address - uintptr_t(offset));
	const char* const against = kept - offset;
	const int32 size = offset + length + 1; // the bytes from at to text's NUL
#if defined(__SSE2__)
	uint32 valid = 0xffffu << offset; // the bytes of text in the first block
	for (int32 i = 0;; i += kKeptBlock) {
		// A bit for each byte that differs.
		const uint32 diff =
		    uint32(_mm_movemask_epi8(
		        _mm_cmpeq_epi8(_mm_load_si128(reinterpret_cast<const __m128i*>(at + i)),
		                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(against + i))))) ^
		    0xffffu;
		if (size - i <= kKeptBlock) // the last block: the bytes up to the NUL
			return (diff & valid & (0xffffu >> (kKeptBlock - (size - i)))) == 0;
		if ((diff & valid) != 0)
			return false;
		valid = 0xffffu;
	}
#else
	uint64 valid = ~uint64(0) << (8 * offset);
	for (int32 i = 0;; i += kKeptBlock) {
		uint64 mine, theirs;
		memcpy(&mine, at + i, sizeof mine);
		memcpy(&theirs, against + i, sizeof theirs);
		const uint64 diff = mine ^ theirs;
		if (size - i <= kKeptBlock)
			return (diff & valid & (~uint64(0) >> (8 * (kKeptBlock - (size - i))))) == 0;
		if ((diff & valid) != 0)
			return false;
		valid = ~uint64(0);
	}
#endif
}

} // namespace dorvane_detail

// The last template a CString scanned: a copy of its text and its steps.
struct CString::Scanned {
	char* text = nullptr;      // length bytes, a NUL and kSlack more, after kKeptBlock bytes
	int64 text_room = 0;       // bytes allocated at text
	dorvane_detail::Step* steps = nullptr;
	int64 step_room = 0;       // steps allocated
	int32 length = 0;
	int32 count = 0;
	const void* rows = nullptr; // the table that resolved the rows; null: none did
	int32 resume = 0;           // pos after the last step: its Resume()
	int64 max_output = 0;       // the most bytes the steps touch
	uint32 generation = 0;      // counts the templates scanned into this
	dorvane_detail::ReadStep* plan = nullptr; // how Parse reads the steps, once it has
	int64 plan_room = 0;        // plan steps allocated
	int32 plan_count = 0;       // the plan's steps; 0 until Parse makes them for this scan

	~Scanned()
	{
		if (text != nullptr)
			dorvane_detail::Release(text - dorvane_detail::kKeptBlock);
		dorvane_detail::Release(steps);
		dorvane_detail::Release(plan);
	}
	// Whether format is the template kept: the same text, wherever it lies.
	bool HoldsText(const char* format) const
	{
		return length >= 0 && dorvane_detail::IsKeptText(format, text, length);
	}
};

namespace dorvane_detail {

// Templates up to this length are scanned once and kept; a longer one is
// read step by step on every Format, without a copy.
constexpr int32 kMaxScanned = 1 << 16;

// The most bytes the steps of a template may touch to be expanded on the
// stack where the string's own room is shorter.
constexpr int64 kScratch = 256;

// The engine's work on a CString, for the library's vocabularies.
class Engine {
public:
	// Whether self is exactly of the type own, so that no derived class can
	// have overridden its AddToken and the table may write every token.
	// Found out at the first Format and kept with the object.
	static bool OwnTokens(CString& self, const std::type_info& own)
	{
		if (self.own_tokens < 0) [[unlikely]]
			FindOwnTokens(self, own);
		return self.own_tokens != 0;
	}
	// Whether OwnTokens has been found true for self.
	static bool KnownOwnTokens(const CString& self) { return self.own_tokens > 0; }
	[[gnu::noinline]] static void FindOwnTokens(CString& self, const std::type_info& own)
	{
		self.own_tokens = typeid(self) == own ? 1 : 0;
	}

	// The steps of format, from the template kept unless it is another
	// one; rows resolves the names (none when null). Null when the
	// template is too long to be kept.
	template <typename Value>
	[[gnu::always_inline]] static CString::Scanned* ScanOf(CString& self, const char* format,
	                                                       const TokenRow<Value>* rows,
	                                                       int32 rowCount)
	{
		CString::Scanned* kept = self.scanned;
		if (kept != nullptr && kept->rows == rows && kept->HoldsText(format)) [[likely]]
			return kept;
		const size_t length = strlen(format);
		if (length > size_t(kMaxScanned))
			return nullptr;
		return &Rescan(self, format, int32(length), rows, rowCount);
	}

	template <typename Value>
	[[gnu::noinline]] static CString::Scanned& Rescan(CString& self, const char* format,
	                                                  int32 length, const TokenRow<Value>* rows,
	                                                  int32 rowCount)
	{
		CString::Scanned* kept = self.scanned;
		if (kept == nullptr)
			kept = self.scanned = Make<CString::Scanned>();
		CString::Scanned& s = *kept;
		s.length = -1; // holds nothing until the scan is complete
		s.plan_count = 0;
		int64 percents = 0;
		for (int32 i = 0; i < length; ++i)
			percents += format[i] == '%';
		// The compare of the kept text reads a block before it and one
		// past its NUL, the literal runs up to kSlack bytes past their end.
		static_assert(kSlack >= kKeptBlock - 1);
		const int64 textRoom = int64(length) + kSlack + 1;
		if (s.text_room < textRoom) {
			if (s.text != nullptr)
				Release(s.text - kKeptBlock);
			char* const block = static_cast<char*>(Allocate(size_t(kKeptBlock + textRoom)));
			memset(block, 0, size_t(kKeptBlock));
			s.text = block + kKeptBlock;
			s.text_room = textRoom;
		}
		if (s.step_room < MaxSteps(percents)) {
			Release(s.steps);
			s.steps = AllocateArray<Step>(size_t(MaxSteps(percents)));
			s.step_room = MaxSteps(percents);
		}
		memcpy(s.text, format, size_t(length));
		memset(s.text + length, 0, size_t(kSlack + 1));
		s.count = Scan(s.text, length, s.steps, [&](const char* name, int32 nameLength) {
			return rows != nullptr ? FindRow(rows, rowCount, name, nameLength) : -1;
		});
		s.rows = rows;
		s.max_output =
		    rows == nullptr ? 0 : SetRoom(s.steps, s.count, rows, true, [](int32, int64) {});
		s.resume = s.steps[s.count - 1].Resume();
		s.length = length;
		++s.generation;
		return s;
	}

	// Asks for room for room more bytes at out in the text of self that
	// starts at begin and has room up to end; grows the string when that
	// is short, keeping what is written.
	static char* Need(CString& self, char*& begin, char*& end, char* out, int32 room)
	{
		if (end - out >= room) [[likely]]
			return out;
		const int32 length = int32(out - begin);
		begin = self._GrowText(length, room);
		end = begin + self._Room();
		return begin + length;
	}

	// Format of a library vocabulary Self: a null format is the default
	// template, expanded at once with the table Rows; any other goes
	// through the kept scan. Where a derived class may take the tokens
	// over, or the template is too long to be kept, byTokens(self, value,
	// text) lends the value to the tokens and has CString::Format call
	// AddToken for each. Everything but the default's own way is kept out
	// of line, so that way needs no stack frame.
	template <const auto& Default, const auto& Rows, typename Self, typename Value,
	          typename ByTokens>
	[[gnu::always_inline]] static Self& Format(Self& self, const Value& value,
	                                           const char* format, ByTokens byTokens)
	{
		if (format == nullptr && KnownOwnTokens(self)) [[likely]] {
			ExpandFixed<Default, Rows>(self, value);
			return self;
		}
		return FormatOther<Default, Rows>(self, value, format, byTokens);
	}
	template <const auto& Default, const auto& Rows, typename Self, typename Value,
	          typename ByTokens>
	[[gnu::noinline]] static Self& FormatOther(Self& self, const Value& value,
	                                           const char* format, ByTokens byTokens)
	{
		if (OwnTokens(self, typeid(Self))) {
			if (format == nullptr) {
				ExpandFixed<Default, Rows>(self, value);
				return self;
			}
			if (ExpandScanned<Rows>(self, value, format))
				return self;
		}
		byTokens(self, value, format != nullptr ? format : Default.text);
		return self;
	}

	// Expands Default for value with the table Rows, AddToken never called.
	template <const auto& Default, const auto& Rows, typename Value>
	[[gnu::always_inline]] static void ExpandFixed(CString& self, const Value& value)
	{
		static_assert(Default.max_output <= BString::kMaxLength);
		char* begin = self._Buffer();
		char* end = begin + self._Room();
		char* out = RunFixed<Default, Rows>(begin, value, [&](char* at, int32 room) {
			return Need(self, begin, end, at, room);
		});
		self._EndText(begin, out);
		// No template is left to scan: both scan steps report the end. (pos
		// has no meaning without one, and no derived class reads it here.)
		self.format = nullptr;
	}

	// Reads all of text through the kept scan of format, taking every
	// token's first way (choice 0) and no other; read(row, at, fields)
	// reads the token of a row at at as a step of the matcher does.
	// True when that one way matched the whole text, leaving what the
	// tokens read in fields: it is the way the matcher tries first, so it
	// is also the one the matcher would find. False when it did not (or
	// the template is too long to be kept): fields are then empty again,
	// as they come in, and the matcher has to search the other ways.
	template <const auto& Rows, typename Fields, typename Read>
	static bool ReadFirstWays(CString& self, const char* text, const char* format, Fields& fields,
	                          Read read)
	{
		CString::Scanned* s = self.scanned;
		if (s == nullptr || s->rows != Rows || !s->HoldsText(format)) [[unlikely]]
			s = ScanOf(self, format, Rows, int32(std::size(Rows)));
		if (s == nullptr) [[unlikely]]
			return false;
		if (s->plan_count == 0) [[unlikely]]
			Plan(*s, Rows);
		// The fields are read into in place: a copy of them just written
		// field by field would cost more than the reading.
		const auto fail = [&fields] {
			fields = Fields{};
			return false;
		};
		const char* t = text;
		for (const ReadStep* step = s->plan;; ++step) {
			// The literal run; each byte of the text is read only after the
			// one before it matched, so no NUL is passed.
			const int32 literal = step->literal_length;
			if (literal == 1) {
				// The commonest run, one separator.
				if (*t != char(step->word))
					return fail();
			} else if (literal != 0) {
				const char* run = s->text + step->literal;
				for (int32 k = 0; k < literal; ++k)
					if (t[k] != run[k])
						return fail();
			}
			t += literal;
			if (step->row >= 0) [[likely]] {
				const int32 length = read(step->row, t, fields);
				if (length < 0)
					return fail();
				t += length;
				continue;
			}
			if (step->row == kEscape) {
				if (*t != '%')
					return fail();
				++t;
				continue;
			}
			if (step->row == kEnd || step->row == kDropped) {
				if (*t != '\0')
					return fail();
				return true;
			}
			return fail(); // a name the vocabulary lacks
		}
	}

	// Makes the reading plan of the scan s, whose rows are rows.
	template <typename Value>
	[[gnu::noinline]] static void Plan(CString::Scanned& s, const TokenRow<Value>* rows)
	{
		if (s.plan_room < s.count) {
			Release(s.plan);
			s.plan = AllocateArray<ReadStep>(size_t(s.count));
			s.plan_room = s.count;
		}
		for (int32 i = 0; i < s.count; ++i) {
			const Step& step = s.steps[i];
			ReadStep& read = s.plan[i];
			read.word = step.word;
			read.literal = step.literal;
			read.literal_length = step.literal_length;
			read.row = step.row >= 0 && rows[step.row].read.kind == kNoRead ? kUnknown : step.row;
		}
		s.plan_count = s.count;
	}

	// Expands format for value with the table Rows, AddToken never called.
	// False, the text untouched, when the template is too long to be kept
	// or its text could pass BString::kMaxLength: then it has to go
	// through AddToken.
	template <const auto& Rows, typename Value>
	[[gnu::always_inline]] static bool ExpandScanned(CString& self, const Value& value,
	                                                 const char* format)
	{
		const CString::Scanned* kept = ScanOf(self, format, Rows, int32(std::size(Rows)));
		if (kept == nullptr)
			return false;
		const CString::Scanned& s = *kept;
		if (s.max_output > BString::kMaxLength)
			return false;
		// Locals, which the text written cannot alias: the steps and the
		// value are read once, not again after every byte stored.
		const Value copy = value;
		const char* const text = s.text;
		char* begin = self._Buffer();
		char* end = begin + self._Room();
		char* out;
		// No step can run out of room once the string has grown to the
		// template's most. Short of that, a template that touches no more
		// than kScratch bytes is expanded on the stack and copied over;
		// only a longer one has each step ask for its own room.
		const bool direct = end - begin >= s.max_output;
		if (direct || s.max_output <= kScratch) [[likely]] {
			char scratch[kScratch];
			out = RunSteps<Rows, false>(s.steps, direct ? begin : scratch, text, copy, 0);
			if (!direct) {
				const int32 length = int32(out - scratch);
				if (length > end - begin)
					begin = self._GrowText(0, length);
				// Every buffer has room for kInlineCapacity bytes and a NUL.
				constexpr int32 kShort = BString::kInlineCapacity + 1;
				static_assert(kShort <= kScratch && kShort % 16 == 0);
				if (length <= kShort) {
					for (int32 i = 0; i < kShort; i += 16)
						memcpy(begin + i, scratch + i, 16);
				} else {
					memcpy(begin, scratch, size_t(length));
				}
				out = begin + length;
			}
		} else {
			out = RunSteps<Rows, true>(s.steps, begin, text, copy, [&](char* at, int32 room) {
				return Need(self, begin, end, at, room);
			});
		}
		self._EndText(begin, out);
		// The template was only borrowed: both scan steps report the end.
		self.format = nullptr;
		self.pos = s.resume;
		return true;
	}

};

} // namespace dorvane_detail

#endif // DORVANE_TOKEN_TABLE_H

// TemplateScan.h - the scanned form of a template and the rows of a
// vocabulary (not installed).
//
// A template is scanned once into steps: each step is a run of literal
// text followed by one token (or by the end of the template). A vocabulary
// is a table of rows, one per token name, each with the writer of the
// token's text and its reader side by side; the scan looks each name up
// once, so expanding the same template again runs the steps without
// reading a name. The default templates are scanned when the library is
// compiled, and their steps are written and read with every row's writer
// and reader known to the compiler (RunFixed, ReadFixed).
#ifndef DORVANE_TEMPLATE_SCAN_H
#define DORVANE_TEMPLATE_SCAN_H

#include "DigitWriters.h"
#include "DorvanePortability.h"
#include "DorvaneTokens.h"
#include "String.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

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

// The token of row R of Rows, known to the compiler, read at text; the
// row must have a reader.
template <const auto& Rows, size_t R, typename Fields, typename NamesOf>
DV_ALWAYS_INLINE inline int32 ReadRow(const char* text, int32 choice, Fields& fields,
                                      NamesOf namesOf)
{
	constexpr auto read = Rows[R].read;
	if constexpr (Rows[R].names >= 0)
		return read(text, choice, fields, namesOf(Rows[R].names));
	else
		return read(text, choice, fields, nullptr);
}

// ---- the rows ----

// The names a row prints and reads: a table of them, the first standing
// for the row's lowest value; null where the row has none.
using NameList = const char* const*;

// One token of a vocabulary that prints a Value and reads into Fields,
// both ways side by side: its name; the writer of its text for a value,
// which returns the end of what it wrote, and the most bytes it touches
// (its text, and any bytes past it that a whole-word store reaches); the
// reader of its text, which reads the choice-th way at text into fields
// and returns what a ParseToken returns (see TemplateParse.h), or null
// where Parse cannot read the token; and for a token of names, which
// table of the vocabulary's it prints and reads (-1: none) and which name
// of it a value has (-1: none).
template <typename Value, typename Fields>
struct TokenRow {
	TokenKey key;
	char* (*write)(char* out, const Value& value);
	int32 max_write;
	int32 (*read)(const char* text, int32 choice, Fields& fields, NameList names) = nullptr;
	int32 names = -1;
	int32 (*name_of)(const Value& value) = nullptr;
};

// The most bytes any row of a table writes: the room a buffer needs for
// one token.
template <typename Row, size_t N>
constexpr int32 MaxWrite(const Row (&rows)[N])
{
	int32 most = 0;
	for (const Row& row : rows)
		most = row.max_write > most ? row.max_write : most;
	return most;
}

// Whether the rows have the names of the list, one for one and in its
// order (DorvaneTokens.h, which DorvaneFormat.h reads).
template <typename Row, size_t N, size_t M>
constexpr bool RowsAreNamed(const Row (&rows)[N], const char* const (&names)[M])
{
	if (N != M)
		return false;
	for (size_t i = 0; i < N; ++i)
		if (!dorvane_tokens::SameName(rows[i].key.name, rows[i].key.name + rows[i].key.length,
		                              names[i]))
			return false;
	return true;
}

// The row of a name among count rows, or -1.
template <typename Row>
constexpr int32 FindRow(const Row* rows, int32 count, const char* name, int32 length)
{
	for (int32 i = 0; i < count; ++i)
		if (rows[i].key.Matches(name, length))
			return i;
	return -1;
}

template <typename Row, size_t N>
constexpr int32 FindRow(const Row (&rows)[N], const char* name, int32 length)
{
	return FindRow(rows, int32(N), name, length);
}

// Reads the token of row at text with the row's reader, namesOf(table)
// giving the row's names, each row's call inlined with its reader known
// to the compiler: a jump on the row instead of a call through the row.
// Every row of Rows has a reader.
template <const auto& Rows, typename Fields, typename NamesOf, size_t... R>
DV_ALWAYS_INLINE inline int32 ReadByRow(int32 row, const char* text, int32 choice, Fields& fields,
                                        NamesOf namesOf, std::index_sequence<R...>)
{
	int32 length = -1;
	(void)((row == int32(R) && (length = ReadRow<Rows, R>(text, choice, fields, namesOf), true)) ||
	       ...);
	return length;
}

template <const auto& Rows, typename Fields, typename NamesOf>
DV_ALWAYS_INLINE inline int32 ReadByRow(int32 row, const char* text, int32 choice, Fields& fields,
                                        NamesOf namesOf)
{
	return ReadByRow<Rows>(row, text, choice, fields, namesOf,
	                       std::make_index_sequence<std::size(Rows)>());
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
	constexpr int32 Resume() const
	{
		return row == kEnd ? name : name + name_length + (row != kDropped);
	}
};

// The end of the run that starts at i: the index of the next percent sign
// or of the end (length, or the NUL where length is not known yet), as
// every reader of a template finds it (DorvaneTokens.h).
constexpr int32 RunEnd(const char* text, int32 i, int32 length)
{
	return int32(dorvane_tokens::RunEnd(text, size_t(i), size_t(length)));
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
		step.word =
		    PackName(text + step.literal,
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
template <typename Row, typename Reach>
constexpr int64 SetRoom(Step* steps, int32 count, const Row* rows, bool words, Reach reach)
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

// The token of a step: the writer of its row, each row's writer inlined,
// or what the engine itself does. One comparison chain of the row, which
// the compiler makes a single jump table. True after the last step.
template <const auto& Rows, typename Value, size_t... R>
DV_ALWAYS_INLINE inline bool RunToken(const Step& step, char*& out, const char* text,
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
	(void)((row == int32(R) && (out = Rows[R].write(out, value), true)) || ...);
	return false;
}

// Runs the steps from step on to the last, writing the text they write
// for value at out; returns its end. grow(out, room) makes room for room
// more bytes at out (Checked); without it, out has room for every step.
template <const auto& Rows, bool Checked, typename Value, typename Grow>
DV_ALWAYS_INLINE inline char* RunSteps(const Step* step, char* out, const char* text,
                                       const Value& value, Grow grow)
{
	for (;; ++step) {
		if constexpr (Checked)
			out = grow(out, step->room);
		// A short run as the one word kept with the step (docs/PERFORMANCE.md,
		// Goals, "Formatting through a template a user writes").
		if (step->literal_length <= kMaxWordName && std::endian::native == std::endian::little)
		    [[likely]] {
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

	template <typename Row, size_t R>
	constexpr FixedTemplate(const char (&source)[N], const Row (&rows)[R])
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

// The steps of a fixed template, each with its writer called directly
// (docs/PERFORMANCE.md, Goals, "Formatting through the default templates");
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
			    constexpr auto write = Rows[step.row].write;
			    out = write(out, value);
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

// Whether text starts with the bytes Start.. of a fixed template's text,
// each compared with a constant, each byte of text read only after the one
// before it matched.
template <const auto& Template, size_t Start, size_t... K>
DV_ALWAYS_INLINE inline bool MatchesConstant(const char* text, std::index_sequence<K...>)
{
	return ((text[K] == Template.text[Start + K]) && ...);
}

// (docs/PERFORMANCE.md, Parsing: the default and the ISO templates.)
// Reads all of text through a fixed template, each token's first way
// (choice 0) with its row's reader known to the compiler, namesOf(table)
// giving a row's names. That is the reading the search of every way tries
// first, so where it matches, it is also the one the search would find;
// where it does not, the search has to look at the other ways (fields
// then hold what was read before the mismatch).
template <const auto& Template, const auto& Rows, typename Fields, typename NamesOf, size_t... I>
DV_ALWAYS_INLINE inline bool ReadFixed(const char* text, Fields& fields, NamesOf namesOf,
                                       std::index_sequence<I...>)
{
	const char* t = text;
	return ([&] {
		constexpr Step step = Template.steps[I];
		if (!MatchesConstant<Template, size_t(step.literal)>(
		        t, std::make_index_sequence<size_t(step.literal_length)>()))
			return false;
		t += step.literal_length;
		if constexpr (step.row >= 0) {
			const int32 read = ReadRow<Rows, size_t(step.row)>(t, 0, fields, namesOf);
			t += read;
			return read >= 0;
		} else if constexpr (step.row == kEscape) {
			return *t++ == '%';
		} else if constexpr (step.row == kEnd || step.row == kDropped) {
			return *t == '\0';
		} else {
			return false; // a name the vocabulary lacks reads nothing
		}
	}() && ...);
}

template <const auto& Template, const auto& Rows, typename Fields, typename NamesOf>
DV_ALWAYS_INLINE inline bool ReadFixed(const char* text, Fields& fields, NamesOf namesOf)
{
	return ReadFixed<Template, Rows>(text, fields, namesOf,
	                                 std::make_index_sequence<size_t(Template.count)>());
}

} // namespace dorvane_detail

#endif // DORVANE_TEMPLATE_SCAN_H

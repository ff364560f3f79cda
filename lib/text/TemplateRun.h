// TemplateRun.h - the runners of a scanned template (not installed).
//
// RunSteps writes the text of the steps of a kept scan, each row's writer
// inlined into one jump on the row; RunFixed and ReadFixed write and read
// a template scanned when the library is compiled, with every row's
// writer and reader known to the compiler.
#ifndef DORVANE_TEMPLATE_RUN_H
#define DORVANE_TEMPLATE_RUN_H

#include "DigitWriters.h"
#include "DorvanePortability.h"
#include "String.h"
#include "TemplateScan.h"
#include "TokenTable.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <utility>

namespace dorvane_detail {

// The token of a step: the writer of its row, each row's writer inlined,
// or what the engine itself does. One comparison chain of the row, the two
// kinds that end the template in it too, which the compiler makes a single
// jump table. True after the last step.
//
// The end kinds are links of the chain rather than a test before it: GCC
// then tests the end with one compare at the head of RunSteps' loop, and
// allocates the loop's registers without the moves it otherwise put before
// the loop. The time's given template runs about 5 % faster for it, at
// each of four places of the code in its 64-byte lines (docs/PERFORMANCE.md,
// "The time Format's template route").
template <const auto& Rows, typename Value, size_t... R>
DV_ALWAYS_INLINE inline bool RunToken(const Step& step, char*& out, const char* text,
                                      const Value& value, std::index_sequence<R...>)
{
	const int32 row = step.row;
	bool last = false;
	(void)((row == kEnd && (last = true)) || (row == kDropped && (last = true)) ||
	       (row == kEscape && (*out++ = '%', true)) ||
	       (row == kUnknown &&
	        (out = WriteUnknown(out, text + step.name, step.name_length), true)) ||
	       ((row == int32(R) && (out = Rows[R].write(out, value), true)) || ...));
	return last;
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

#endif // DORVANE_TEMPLATE_RUN_H

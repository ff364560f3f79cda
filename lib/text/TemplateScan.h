// TemplateScan.h - the scanned form of a template (not installed).
//
// A template is scanned once into steps: each step is a run of literal
// text followed by one token (or by the end of the template), its name
// looked up once among the rows of a vocabulary (TokenTable.h), so that
// expanding the same template again runs the steps without reading a
// name. The default templates are scanned when the library is compiled
// (FixedTemplate). The runners of the steps are in TemplateRun.h.
#ifndef DORVANE_TEMPLATE_SCAN_H
#define DORVANE_TEMPLATE_SCAN_H

#include "DigitWriters.h"
#include "DorvanePortability.h"
#include "DorvaneTokens.h"
#include "String.h"
#include "TokenTable.h"

#include <bit>

namespace dorvane_detail {

// Format reads at most this many bytes of a template and stops there as
// at the template's NUL: the int32 cursor holds every index up to it, and
// a template of plain text that long still fits the text.
constexpr int32 kTemplateLimit = BString::kMaxLength;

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

// Scans the step that starts at i of the length bytes of text into step
// and returns where the next one starts. find(name, length) gives a
// name's row or -1. The step is the template's last when Last(step).
template <typename Find>
constexpr int32 ScanStep(const char* text, int32 i, int32 length, Step& step, Find find)
{
	step.literal = i;
	i = RunEnd(text, i, length);
	step.literal_length = i - step.literal;
	step.word = PackName(text + step.literal,
	                     step.literal_length < kMaxWordName ? step.literal_length : kMaxWordName);
	if (i == length) {
		step.name = i;
		step.name_length = 0;
		step.row = kEnd;
		return i;
	}
	step.name = ++i;
	i = RunEnd(text, i, length);
	step.name_length = i - step.name;
	if (i == length) {
		step.row = kDropped;
		return i;
	}
	if (step.name_length == 0) {
		step.row = kEscape;
	} else {
		const int32 row = find(text + step.name, step.name_length);
		step.row = row >= 0 ? row : kUnknown;
	}
	return i + 1;
}

// Whether step ends its template: nothing is scanned after it.
constexpr bool Last(const Step& step)
{
	return step.row == kEnd || step.row == kDropped;
}

// Scans the length bytes of text into steps, which has room for
// MaxSteps(text) of them, and returns their count. find(name, length)
// gives a name's row or -1. The steps' room is set by SetRoom.
template <typename Find>
constexpr int32 Scan(const char* text, int32 length, Step* steps, Find find)
{
	int32 count = 0;
	for (int32 i = 0;;) {
		Step& step = steps[count++];
		i = ScanStep(text, i, length, step, find);
		if (Last(step))
			return count;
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

} // namespace dorvane_detail

#endif // DORVANE_TEMPLATE_SCAN_H

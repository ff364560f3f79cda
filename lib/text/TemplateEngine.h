// TemplateEngine.h - the engine that formats and reads through the rows
// of a vocabulary (not installed).
//
// The route of one token. Take "%day%" in "on %day%." for a CDateString:
//
//   Format   CDateString::Format hands the date to Engine::Format with the
//            vocabulary's rows (kTokens). The template is compared with the
//            kept scan (IsKeptText); on a miss it is scanned again (Rescan,
//            TemplateScan.h): the literal run "on " and the name "day"
//            become one step, whose row FindRow finds once (TokenTable.h).
//            ExpandScanned then runs the steps (RunSteps, TemplateRun.h):
//            the run is copied, the row's writer prints the day straight
//            into the string's buffer, and the last step copies ".". A
//            class derived from the vocabulary, or a template too long to
//            keep, goes through CString::Format instead, which hands "day"
//            to the virtual AddToken, which finds the same row by name.
//   Parse    CDateString::Parse is Engine::Parse of the vocabulary's
//            traits, which reads the text first through the kept scan
//            (ReadFirstWays): every token's first way, each row's reader
//            called directly. Only where that reading does not give a date
//            does the search of every way (MatchTemplate, TemplateParse.h)
//            try the others, through the same rows, or through the virtual
//            ParseToken for a derived class.
//   The default templates take the same steps, scanned when the library
//   is compiled (FixedTemplate, RunFixed, ReadFixed).
//
// How a vocabulary plugs in. A vocabulary is a class derived from CString
// with
//   - its rows: a constexpr table of TokenRow<Value, Fields> (TokenTable.h),
//     one per name of DorvaneTokens.h's list for it, each with its writer,
//     the most bytes the writer touches, its reader, and for a row of
//     names which table of LocaleNames it prints (names) and which name
//     of it a value has (name_of);
//   - its locale rows, LocaleRows<kTokens, Localised>: the same rows with a
//     value that also carries the locale's names, the name rows printing
//     and reading the locale's names (see LocaleRows below);
//   - its Fields (what a text names, with Set and Has) and how it resolves
//     them into a value;
//   - a traits struct for the routes of FormatTo and Parse, which are
//     Engine::FormatTo<V> and Engine::Parse<V>: Self, Value and Fields;
//     kRows and kLocaleRows; the fixed templates kDefault (with
//     kDefaultText), kLocaleDefault and kFixed (with kFixedText, the ISO
//     form); kNames, the English names of a table; Resolve, ResolveFixed
//     (inlined into the fixed readers) and ResolveDerived (for what a
//     derived ParseToken read); and two choices where the vocabularies
//     read differently: kDefaultInLocale (the default template is read
//     with the locale's names, as the date's month is) and
//     kDefaultTextIsDefault (the default's text given as a template is
//     read as the default, as the time's is);
//   - Format calling Engine::Format with its rows, and AddToken and
//     ParseToken finding a row by name for a derived class; SetLocale is
//     Engine::SetLocale.
// CDateString.cpp and CTimeString.cpp are the two examples, their rows in
// DateRows.h and TimeRows.h; lib/zone/CZonedString.cpp is the third, whose
// rows are those two tables' rows over a moment (PartRows there) and its
// own, and whose Parse reads into a value that carries the zone and the
// choice to its resolver.
//
// The words the code uses:
//   row         one token of a vocabulary: its name, writer and reader
//   step        a literal run and the token after it, as the scan found them
//   kept scan   the last template an object scanned (CString::Scanned): a
//               copy of its text and its steps, found again by its text
//   fixed       a template scanned when the library is compiled
//   way         one choice of how a reader reads a token (choice 0, 1, ...:
//               the longest number first, then one digit fewer ...); the
//               first way is choice 0
//   search      MatchTemplate, which tries the ways of every token in turn,
//               going back to the last token with a way left
//   plan        the reading steps kept beside a scan for Parse (ReadStep)
//   room        the bytes a step or a writer may touch, past its text too
//               (whole words and slots are stored), or what a string's
//               buffer holds
//   reach       the most bytes the steps up to one touch (FixedTemplate)
//   slot        a name stored at the start of a block of fixed size, so it
//               is written by copying the block
//
// The engine keeps the last template a CString scanned, finds it again by
// comparing texts (IsKeptText), and runs its steps with the rows of the
// vocabulary that resolved them: Format writes each token straight into
// the string's buffer, and Parse reads each token's first way before the
// search of TemplateParse.h looks at the others.
#ifndef DORVANE_TEMPLATE_ENGINE_H
#define DORVANE_TEMPLATE_ENGINE_H

#include "CString.h"
#include "DorvanePortability.h"
#include "LocaleRows.h"
#include "Memory.h"
#include "TemplateRun.h"
#include "TemplateScan.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <typeinfo>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorvane_detail {

class LocaleNames;

// A step of the reading plan kept beside a scan: the step's literal run
// as the bytes to match, and the row of its token, or what the engine
// itself reads (kEnd, kDropped, kEscape, kUnknown).
struct ReadStep {
	uint64 word = 0;   // the run's first bytes, first lowest: a run of one byte
	int32 literal = 0; // the run in the scan's text, for a longer one
	int32 literal_length = 0;
	int32 row = 0;
};

// The compare below reads the kept text this many bytes before its start.
#if defined(__SSE2__)
constexpr int32 kKeptBlock = 16;
#else
constexpr int32 kKeptBlock = 8;
#endif

// Whether the C string text is the length bytes at kept, which are
// followed by a NUL and at least kKeptBlock - 1 more readable bytes and
// preceded by kKeptBlock readable bytes. The texts are compared a block
// at a time (16 bytes with SSE2, else 8; docs/PERFORMANCE.md, Goals, "Formatting through a template
// a user writes", and the paragraph after the goals): text in blocks aligned to their size, kept at
// the same distance from its start. So every block of text read holds at least one byte of text:
// the first one holds its first byte, and a further one is read only once every byte before it has
// matched a byte of kept other than its NUL, so text goes on at least to
// the block's first byte. An aligned block lies in one page, and in one
// heap block as memory checkers count it (an aligned load that reaches
// past the end of a heap block is no error to valgrind's memcheck). The
// bytes before text and past its NUL are masked out, so the result
// depends on text's own bytes only; the address sanitizer, which would
// see those reads, is left out of this function.
DV_NO_SANITIZE_ADDRESS inline bool IsKeptText(const char* text, const char* kept, int32 length)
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
		const uint32 diff = uint32(_mm_movemask_epi8(_mm_cmpeq_epi8(
		                        _mm_load_si128(reinterpret_cast<const __m128i*>(at + i)),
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
	char* text = nullptr; // length bytes, a NUL and kSlack more, after kKeptBlock bytes
	int64 text_room = 0;  // bytes allocated at text
	dorvane_detail::Step* steps = nullptr;
	int64 step_room = 0; // steps allocated
	int32 length = 0;
	int32 count = 0;
	const void* rows = nullptr;               // the table that resolved the rows; null: none did
	int32 resume = 0;                         // pos after the last step: its Resume()
	int64 max_output = 0;                     // the most bytes the steps touch
	uint32 generation = 0;                    // counts the templates scanned into this
	dorvane_detail::ReadStep* plan = nullptr; // how Parse reads the steps, once it has
	int64 plan_room = 0;                      // plan steps allocated
	int32 plan_count = 0; // the plan's steps; 0 until Parse makes them for this scan
	// The locale whose names the vocabularies print and read (SetLocale);
	// null for the built-in English ones. Kept across scans.
	const dorvane_detail::LocaleNames* names = nullptr;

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
// The same for the rows of a locale, whose names are stored as whole slots
// and whose orders ask for LocaleOrder::kMaxWrite bytes: far more than
// they write, so a short text fits a string that has not that room.
constexpr int64 kLocaleScratch = 1024;

// The engine's work on a CString, for the library's vocabularies.
class Engine {
public:
	// Whether self is exactly of the library's class own, so that no
	// derived class can have overridden its AddToken or ParseToken and the
	// table may write and read every token. Found out at the first Format
	// or Parse and kept with the object.
	static bool IsLibraryClass(CString& self, const std::type_info& own)
	{
		if (self.vocabulary == Vocabulary::kNotKnownYet) [[unlikely]]
			FindVocabulary(self, own);
		return self.vocabulary == Vocabulary::kLibraryClass;
	}
	// The locale names of self, null for English (see Scanned::names).
	static const LocaleNames* NamesOf(const CString& self)
	{
		return self.scanned != nullptr ? self.scanned->names : nullptr;
	}
	// Sets them; a scan is kept for them where self has none yet (NewScan).
	static void SetNames(CString& self, const LocaleNames* names)
	{
		if (self.scanned == nullptr) {
			if (names == nullptr)
				return;
			self.scanned = NewScan();
		}
		self.scanned->names = names;
	}

	// A scan for a string that has none, with no locale: the one a string
	// destroyed before on this thread left (Retire), with the template it
	// kept and its room, or else a new one that holds no template. So a
	// new string that formats the template the last one did finds it kept,
	// and one that formats another scans it into room already there.
	// NewScan and SetLocale are internal entry points of the core,
	// exported for its sibling libraries (libDorvaneZone, whose vocabulary
	// runs on this engine), not for programs.
	DV_API static CString::Scanned* NewScan() noexcept;
	// The scan of a string being destroyed: kept for the next NewScan on
	// this thread in place of the one kept before, unless it is large or
	// the thread is ending; destroyed otherwise. Nothing for null.
	static void Retire(CString::Scanned* scan) noexcept;

	// SetLocale of every vocabulary: the names of the locale called name
	// for self (LocaleNames.h, FindLocaleNames); false, nothing changed,
	// where there is no such locale.
	DV_API static bool SetLocale(CString& self, const char* name) noexcept;

	// What hands a vocabulary's value to a derived class's AddToken: a
	// function of (self, value, template) that lends the value (plain, or
	// with a locale's names) to the member Ref of self while
	// CString::Format calls AddToken for each token. It holds nothing, so
	// that passing it on costs the default template's way no register.
	template <auto Ref>
	static constexpr auto ByTokens()
	{
		return [](auto& self, const auto& value, const char* text) {
			self.*Ref = &PlainValue(value);
			self.CString::Format(text);
			self.*Ref = nullptr;
		};
	}

	// The step of Parse's search for a derived class: each token name
	// handed to its virtual ParseToken in self's token.
	template <typename Self, typename Fields>
	static auto ByParseToken(Self& self,
	                         int32 (Self::*parseToken)(const BString&, const char*, int32, Fields&))
	{
		return [&self, parseToken](const char* name, int32 length, int32, const char* at,
		                           int32 choice, Fields& read) {
			BString& token = static_cast<CString&>(self).token;
			token.MakeEmpty();
			token._DoAppend(name, length);
			return (self.*parseToken)(token, at, choice, read);
		};
	}

	// Whether IsLibraryClass has been found true for self.
	static bool KnownLibraryClass(const CString& self)
	{
		return self.vocabulary == Vocabulary::kLibraryClass;
	}
	DV_NOINLINE static void FindVocabulary(CString& self, const std::type_info& own)
	{
		self.vocabulary =
		    typeid(self) == own ? Vocabulary::kLibraryClass : Vocabulary::kDerivedClass;
	}

	// The scan self keeps, where it is of format with its names resolved
	// by rows; else null.
	DV_ALWAYS_INLINE static CString::Scanned* KeptScan(CString& self, const char* format,
	                                                   const void* rows)
	{
		CString::Scanned* kept = self.scanned;
		return kept != nullptr && kept->rows == rows && kept->HoldsText(format) ? kept : nullptr;
	}

	// The steps of format, from the template kept unless it is another
	// one; rows resolves the names (none when null). Null when the
	// template is too long to be kept.
	template <typename Row>
	DV_ALWAYS_INLINE static CString::Scanned* ScanOf(CString& self, const char* format,
	                                                 const Row* rows, int32 rowCount)
	{
		if (CString::Scanned* kept = KeptScan(self, format, rows); kept != nullptr) [[likely]]
			return kept;
		const size_t length = strlen(format);
		if (length > size_t(kMaxScanned))
			return nullptr;
		return &Rescan(self, format, int32(length), rows, rowCount);
	}

	template <typename Row>
	DV_NOINLINE static CString::Scanned& Rescan(CString& self, const char* format, int32 length,
	                                            const Row* rows, int32 rowCount)
	{
		CString::Scanned* kept = self.scanned;
		if (kept == nullptr)
			kept = self.scanned = NewScan();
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
	// of line, so that way needs no stack frame (docs/PERFORMANCE.md, Goals, "Formatting through
	// the default templates").
	template <const auto& Default, const auto& Rows, typename Self, typename Value,
	          typename ByTokens>
	DV_ALWAYS_INLINE static Self& Format(Self& self, const Value& value, const char* format,
	                                     ByTokens byTokens)
	{
		if (format == nullptr && KnownLibraryClass(self)) [[likely]] {
			ExpandFixed<Default, Rows>(self, value);
			return self;
		}
		return FormatOther<Default, Rows>(self, value, format, byTokens);
	}
	template <const auto& Default, const auto& Rows, typename Self, typename Value,
	          typename ByTokens>
	DV_NOINLINE static Self& FormatOther(Self& self, const Value& value, const char* format,
	                                     ByTokens byTokens)
	{
		if (IsLibraryClass(self, typeid(Self))) {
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

	// Copies the length bytes of text to out as snprintf delivers its
	// text: at most size - 1 of them and a NUL, nothing where size is 0.
	// Returns length.
	static size_t Deliver(char* out, size_t size, const char* text, size_t length)
	{
		if (size == 0)
			return length;
		const size_t kept = length < size ? length : size - 1;
		memcpy(out, text, kept);
		out[kept] = '\0';
		return length;
	}

	// FormatTo of a library vocabulary Self: the text Format would make,
	// written into out (size bytes) with the table Rows and never into the
	// string; a null format is Default. Straight into out where it has
	// room for every byte the steps touch, else on the stack and copied.
	// Returns the text's length, or -1 where the text has to be made by
	// Format instead: a derived class's tokens, a template too long to be
	// kept, or one whose steps touch more than kScratch bytes and out has
	// less room.
	template <const auto& Default, const auto& Rows, typename Self, typename Value>
	DV_ALWAYS_INLINE static int64 FormatTo(Self& self, char* out, size_t size, const Value& value,
	                                       const char* format)
	{
		if (!IsLibraryClass(self, typeid(Self))) [[unlikely]]
			return -1;
		const auto roomy = [](char* at, int32) { return at; };
		if (format == nullptr) {
			constexpr size_t kMost = size_t(Default.max_output);
			if (size > kMost) [[likely]] {
				char* const end = RunFixed<Default, Rows>(out, value, roomy);
				*end = '\0';
				return end - out;
			}
			char scratch[kMost + 1];
			const char* const end = RunFixed<Default, Rows>(scratch, value, roomy);
			return int64(Deliver(out, size, scratch, size_t(end - scratch)));
		}
		const CString::Scanned* kept = ScanOf(self, format, Rows, int32(std::size(Rows)));
		if (kept == nullptr)
			return -1;
		const Value copy = value;
		if (size > uint64(kept->max_output)) {
			char* const end = RunSteps<Rows, false>(kept->steps, out, kept->text, copy, 0);
			*end = '\0';
			return end - out;
		}
		if (kept->max_output > kScratch)
			return -1;
		char scratch[kScratch];
		const char* const end = RunSteps<Rows, false>(kept->steps, scratch, kept->text, copy, 0);
		return int64(Deliver(out, size, scratch, size_t(end - scratch)));
	}

	// FormatTo of a vocabulary V: the default template and V::kFixed, of
	// an object known to be of the library's class and to print the
	// English names, are written straight into out where it has room for
	// every byte they touch; everything else is FormatToOther, out of
	// line.
	template <typename V>
	DV_ALWAYS_INLINE static size_t FormatTo(typename V::Self& self, char* out, size_t size,
	                                        const typename V::Value& value, const char* format)
	{
		const auto roomy = [](char* at, int32) { return at; };
		constexpr size_t kDefaultMost = size_t(V::kDefault.max_output);
		constexpr size_t kFixedMost = size_t(V::kFixed.max_output);
		if (KnownLibraryClass(self) && NamesOf(self) == nullptr) [[likely]] {
			if (format == nullptr) {
				if (size > kDefaultMost) [[likely]] {
					char* const end = RunFixed<V::kDefault, V::kRows>(out, value, roomy);
					*end = '\0';
					return size_t(end - out);
				}
			} else if (IsTemplate(format, V::kFixedText) && size > kFixedMost) {
				char* const end = RunFixed<V::kFixed, V::kRows>(out, value, roomy);
				*end = '\0';
				return size_t(end - out);
			}
		}
		return FormatToOther<V>(self, out, size, value, format);
	}
	template <typename V>
	DV_NOINLINE static size_t FormatToOther(typename V::Self& self, char* out, size_t size,
	                                        const typename V::Value& value, const char* format)
	{
		int64 length;
		if (const LocaleNames* names = NamesOf(self); names == nullptr) [[likely]] {
			length = format != nullptr && IsTemplate(format, V::kFixedText)
			             ? FormatTo<V::kFixed, V::kRows>(self, out, size, value, nullptr)
			             : FormatTo<V::kDefault, V::kRows>(self, out, size, value, format);
		} else {
			const WithNames<typename V::Value> named{value, names};
			length = FormatTo<V::kLocaleDefault, V::kLocaleRows>(
			    self, out, size, Localised<typename V::Value>{&named}, format);
		}
		if (length >= 0) [[likely]]
			return size_t(length);
		// Through Format, the object's text kept aside.
		const BString text(self);
		self.Format(value, format);
		const size_t made = Deliver(out, size, self.String(), size_t(self.Length()));
		static_cast<BString&>(self) = text;
		return made;
	}

	// Parse of a vocabulary V: a derived class's tokens through its
	// parseToken, in the search alone. The library's own class reads the
	// default template (and, where V::kDefaultTextIsDefault, a template
	// that is its text) and V::kFixed through their fixed steps, in the
	// locale's rows where V::kDefaultInLocale and a locale is set, else in
	// English; any other template through the kept scan, in the rows of
	// the object's names. Each first takes every token's first way; only
	// where that gives no value does the search look at the others.
	template <typename V, typename ParseToken>
	static bool Parse(typename V::Self& self, const char* text, const char* format,
	                  typename V::Value* out, ParseToken parseToken)
	{
		using Fields = typename V::Fields;
		// Out of line, so that the first way's reading has the registers
		// and a small stack frame to itself.
		const auto search =
		    [&self, parseToken](const char* text, const char* tokens, typename V::Value* out)
		        DV_NOINLINE_LAMBDA { return Search<V>(self, text, tokens, out, parseToken); };
		if (text == nullptr || out == nullptr)
			return false;
		const char* const tokens = format != nullptr ? format : V::kDefault.text;
		if (!IsLibraryClass(self, typeid(typename V::Self)))
			return search(text, tokens, out);
		const bool isDefault =
		    format == nullptr || (V::kDefaultTextIsDefault && IsTemplate(format, V::kDefaultText));
		if constexpr (V::kDefaultInLocale) {
			if (const LocaleNames* locale = NamesOf(self);
			    locale != nullptr && (isDefault || !IsTemplate(format, V::kFixedText)))
				return ReadInLocale<V>(self, text, format, locale, out) ||
				       search(text, tokens, out);
		}
		if (isDefault)
			return ReadFixedValue<V, V::kDefault>(text, out) || search(text, V::kDefault.text, out);
		if (IsTemplate(format, V::kFixedText))
			return ReadFixedValue<V, V::kFixed>(text, out) || search(text, format, out);
		Fields fields;
		if (const LocaleNames* locale = NamesOf(self); locale != nullptr) {
			const auto firstWay = [locale](int32 row, const char* at, Fields& read) {
				return ReadByRow<V::kLocaleRows>(row, at, 0, read,
				                                 [locale](int32) { return locale; });
			};
			if (ReadFirstWays<V::kLocaleRows>(self, text, format, fields, firstWay) &&
			    V::Resolve(fields, out))
				return true;
			return search(text, format, out);
		}
		const auto firstWay = [](int32 row, const char* at, Fields& read) {
			return ReadByRow<V::kRows>(row, at, 0, read, V::kNames);
		};
		if (ReadFirstWays<V::kRows>(self, text, format, fields, firstWay) &&
		    V::Resolve(fields, out))
			return true;
		return search(text, format, out);
	}

	// Reads text through a fixed template of V, each token's first way,
	// into fields of its own, which the compiler keeps in registers: a
	// function of its own, small enough for the compiler to inline all it
	// calls (docs/PERFORMANCE.md, Parsing).
	template <typename V, const auto& Template>
	DV_NOINLINE static bool ReadFixedValue(const char* text, typename V::Value* out)
	{
		typename V::Fields fields;
		return ReadFixed<Template, V::kRows>(text, fields, V::kNames) &&
		       V::ResolveFixed(fields, out);
	}

	// The first ways with the locale's names, through the fixed steps of the
	// default template (format null) or the kept scan of any other.
	template <typename V>
	DV_NOINLINE static bool ReadInLocale(typename V::Self& self, const char* text,
	                                     const char* format, const LocaleNames* locale,
	                                     typename V::Value* out)
	{
		typename V::Fields fields;
		const auto namesOf = [locale](int32) { return locale; };
		if (format == nullptr)
			return ReadFixed<V::kLocaleDefault, V::kLocaleRows>(text, fields, namesOf) &&
			       V::Resolve(fields, out);
		const auto firstWay = [namesOf](int32 row, const char* at, typename V::Fields& read) {
			return ReadByRow<V::kLocaleRows>(row, at, 0, read, namesOf);
		};
		return ReadFirstWays<V::kLocaleRows>(self, text, format, fields, firstWay) &&
		       V::Resolve(fields, out);
	}

	// The search of every way (MatchTemplate): a derived class's tokens
	// through parseToken, the library's own from V's rows, with the
	// locale's names where the object has a locale, else the English ones.
	// The library's class walks the steps of the kept scan where it holds
	// the template (as it does after ReadFirstWays); the rest scan the
	// template step by step as they go, since a derived class's ParseToken
	// may scan another template into the kept scan.
	template <typename V, typename ParseToken>
	static bool Search(typename V::Self& self, const char* text, const char* tokens,
	                   typename V::Value* out, ParseToken parseToken)
	{
		using Fields = typename V::Fields;
		Fields fields;
		if (!IsLibraryClass(self, typeid(typename V::Self))) {
			// Every name goes to parseToken, which knows the rows.
			const Scanning walk{tokens, TemplateLength(tokens),
			                    [](const char*, int32) { return -1; }};
			return MatchTemplate(
			    text, tokens, walk.length, walk, fields, ByParseToken(self, parseToken),
			    [out](const Fields& read) { return V::ResolveDerived(read, out); });
		}
		const auto accept = [out](const Fields& read) { return V::Resolve(read, out); };
		if (const LocaleNames* locale = NamesOf(self); locale != nullptr) {
			const auto anyWay = [locale](const char*, int32, int32 row, const char* at,
			                             int32 choice, Fields& read) {
				if (row < 0)
					return kNoWayRead;
				return V::kLocaleRows[row].read(at, choice, read, locale);
			};
			return SearchSteps<V::kLocaleRows>(self, text, tokens, fields, anyWay, accept);
		}
		const auto anyWay = [](const char*, int32, int32 row, const char* at, int32 choice,
		                       Fields& read) {
			if (row < 0)
				return kNoWayRead;
			const auto& entry = V::kRows[row];
			return entry.read(at, choice, read,
			                  entry.names >= 0 ? V::kNames(entry.names) : nullptr);
		};
		return SearchSteps<V::kRows>(self, text, tokens, fields, anyWay, accept);
	}
	// The search of the library's class through the rows Rows.
	template <const auto& Rows, typename Fields, typename Read, typename Accept>
	static bool SearchSteps(CString& self, const char* text, const char* tokens, Fields& fields,
	                        const Read& read, const Accept& accept)
	{
		if (const CString::Scanned* kept = KeptScan(self, tokens, Rows); kept != nullptr)
			return MatchTemplate(text, kept->text, kept->length, ScannedSteps{kept->steps}, fields,
			                     read, accept);
		const Scanning walk{tokens, TemplateLength(tokens), [](const char* name, int32 length) {
			                    return FindRow(Rows, name, length);
		                    }};
		return MatchTemplate(text, tokens, walk.length, walk, fields, read, accept);
	}

	// Expands Default for value with the table Rows, AddToken never called.
	template <const auto& Default, const auto& Rows, typename Value>
	DV_ALWAYS_INLINE static void ExpandFixed(CString& self, const Value& value)
	{
		static_assert(Default.max_output <= BString::kMaxLength);
		if constexpr (IsLocalised<Value> && Default.max_output <= kScratch) {
			// A locale's names are stored as whole slots, so the room they
			// ask for is far more than they write: short of it, the text
			// is made on the stack, and the string grows only where the
			// text itself does not fit.
			if (self._Room() < Default.max_output) [[unlikely]] {
				ExpandFixedCopied<Default, Rows>(self, value);
				return;
			}
		}
		char* begin = self._Buffer();
		char* end = begin + self._Room();
		char* out = RunFixed<Default, Rows>(
		    begin, value, [&](char* at, int32 room) { return Need(self, begin, end, at, room); });
		self._EndText(begin, out);
		// No template is left to scan: both scan steps report the end. (pos
		// has no meaning without one, and no derived class reads it here.)
		self.format = nullptr;
	}

	template <const auto& Default, const auto& Rows, typename Value>
	DV_NOINLINE static void ExpandFixedCopied(CString& self, const Value& value)
	{
		char scratch[Default.max_output];
		const int32 length = int32(
		    RunFixed<Default, Rows>(scratch, value, [](char* at, int32) { return at; }) - scratch);
		char* begin = self._Buffer();
		if (length > self._Room())
			begin = self._GrowText(0, Default.max_output); // room for every text of it
		memcpy(begin, scratch, size_t(length));
		self._EndText(begin, begin + length);
		self.format = nullptr;
	}

	// (docs/PERFORMANCE.md, Parsing: the first-way reader.)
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
		CString::Scanned* const s = ScanOf(self, format, Rows, int32(std::size(Rows)));
		if (s == nullptr) [[unlikely]]
			return false;
		if (s->plan_count == 0) [[unlikely]]
			Plan(*s);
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

	// Makes the reading plan of the scan s.
	DV_NOINLINE static void Plan(CString::Scanned& s)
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
			read.row = step.row; // every row has its reader
		}
		s.plan_count = s.count;
	}

	// Expands format for value with the table Rows, AddToken never called.
	// False, the text untouched, when the template is too long to be kept
	// or its text could pass BString::kMaxLength: then it has to go
	// through AddToken.
	template <const auto& Rows, typename Value>
	DV_ALWAYS_INLINE static bool ExpandScanned(CString& self, const Value& value,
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
		// than kScratch bytes (kLocaleScratch with a locale's rows) is
		// expanded on the stack and copied over
		// (docs/PERFORMANCE.md, the paragraph after the goals);
		// only a longer one has each step ask for its own room.
		constexpr int64 kRoom = IsLocalised<Value> ? kLocaleScratch : kScratch;
		const bool direct = end - begin >= s.max_output;
		if (direct || s.max_output <= kRoom) [[likely]] {
			char scratch[kRoom];
			out = RunSteps<Rows, false>(s.steps, direct ? begin : scratch, text, copy, 0);
			if (!direct) {
				// A text that fits stays where it is, the inline room of a
				// new string too; one that does not takes room for every
				// text of the template at once, so the next goes direct.
				const int32 length = int32(out - scratch);
				if (length > end - begin)
					begin = self._GrowText(0, int32(s.max_output));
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

private:
	// The scan Retire keeps on this thread for the next NewScan, or null.
	static CString::Scanned*& SpareScan() noexcept;
};

} // namespace dorvane_detail

#endif // DORVANE_TEMPLATE_ENGINE_H

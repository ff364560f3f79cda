// TokenTable.h - the rows of a vocabulary and their lookup (not installed).
//
// A vocabulary is a table of rows, one per token name, each with the
// writer of the token's text and its reader side by side. A name is found
// by its row's key; the scan (TemplateScan.h) looks each name of a
// template up once, and the runners (TemplateRun.h) call the rows it found.
#ifndef DORVANE_TOKEN_TABLE_H
#define DORVANE_TOKEN_TABLE_H

#include "DorvanePortability.h"
#include "DorvaneTokens.h"
#include "SupportDefs.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace dorvane_detail {

class LocaleNames;

// ---- names ----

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
	// A row of names, or a row that a locale prints in its own way, whose
	// reader takes the names too.
	if constexpr (Rows[R].names >= 0 || Rows[R].max_write_in > 0)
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
// and returns what a ParseToken returns (see TemplateParse.h), given what
// it needs to read the names of its table (Names: the table itself, or a
// locale's names for the rows of LocaleRows.h); and for a token of names,
// which table it prints and reads (a NameForm of LocaleNames.h; -1: none)
// and which name of it a value has (-1: none). A token that a locale
// prints in its own way (its orders, LocaleOrder.h) has besides its
// writer and reader with a locale's names (null: the built-in English
// ones), and the most bytes that writer touches, above 0 for such a row
// (a constant where a function's address is not); LocaleRows.h gives them
// to the locale's rows.
template <typename Value, typename Fields, typename Names = NameList>
struct TokenRow {
	using ValueType = Value;
	using FieldsType = Fields;

	TokenKey key;
	char* (*write)(char* out, const Value& value);
	int32 max_write;
	int32 (*read)(const char* text, int32 choice, Fields& fields, Names names) = nullptr;
	int32 names = -1;
	int32 (*name_of)(const Value& value) = nullptr;
	char* (*write_in)(char* out, const Value& value, const LocaleNames* locale) = nullptr;
	int32 (*read_in)(const char* text, int32 choice, Fields& fields,
	                 const LocaleNames* locale) = nullptr;
	int32 max_write_in = 0;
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

} // namespace dorvane_detail

#endif // DORVANE_TOKEN_TABLE_H

// LocaleRows.h - a vocabulary's rows with a locale's names, made from its
// own rows (not installed).
//
// A row of names (TokenRow::names >= 0) prints and reads the locale's
// names of its table instead of the built-in English ones; a row with a
// writer and a reader for a locale (TokenRow::write_in, read_in; its
// max_write_in above 0) prints and reads through them; every other row
// is the vocabulary's own. The rows take the value together with the
// locale's names, and their readers get the locale's names as their
// argument.
#ifndef DORVANE_LOCALE_ROWS_H
#define DORVANE_LOCALE_ROWS_H

#include "LocaleNames.h"
#include "TemplateParse.h"
#include "TokenTable.h"

#include <iterator>
#include <type_traits>
#include <utility>

namespace dorvane_detail {

// A value with the names of the locale it is printed in.
template <typename Value>
struct WithNames {
	Value value;
	const LocaleNames* names;
};
// What the locale rows take: one pointer to both, which the engine copies
// in one word (a copy of both, made just after they were stored field by
// field, would wait on the stores).
template <typename Value>
struct Localised {
	const WithNames<Value>* named;
};

// Whether Value is the value of the locale rows.
template <typename Value>
inline constexpr bool IsLocalised = false;
template <typename Value>
inline constexpr bool IsLocalised<Localised<Value>> = true;

// The value itself, from either form.
template <typename Value>
const Value& PlainValue(const Value& value)
{
	return value;
}
template <typename Value>
const Value& PlainValue(const Localised<Value>& value)
{
	return value.named->value;
}

// The locale rows of the vocabulary whose rows are Rows: row R of rows is
// Rows[R] with, for a row of names, the locale's names of its table, in
// slots of kNameRoom bytes copied whole, and read in any letter case;
// StoreName(names, table, index, choice, read, fields) stores the index-th
// name of a table that a reading of read bytes found and returns what a
// reader returns.
template <const auto& Rows, auto StoreName, typename = std::make_index_sequence<std::size(Rows)>>
struct LocaleRows;

template <const auto& Rows, auto StoreName, size_t... R>
struct LocaleRows<Rows, StoreName, std::index_sequence<R...>> {
	using Own = std::remove_cvref_t<decltype(Rows[0])>;
	using Value = typename Own::ValueType;
	using Fields = typename Own::FieldsType;
	using Row = TokenRow<Localised<Value>, Fields, const LocaleNames*>;

	template <size_t I>
	static char* Write(char* out, const Localised<Value>& v)
	{
		constexpr Own row = Rows[I];
		const WithNames<Value>& named = *v.named;
		if constexpr (row.max_write_in > 0)
			return row.write_in(out, named.value, named.names);
		else if constexpr (row.names >= 0)
			return named.names->Write(out, row.names, uint32(row.name_of(named.value)));
		else
			return row.write(out, named.value);
	}
	template <size_t I>
	static int32 NameOf(const Localised<Value>& v)
	{
		return Rows[I].name_of(v.named->value);
	}
	template <size_t I>
	static int32 Read(const char* text, int32 choice, Fields& fields, const LocaleNames* names)
	{
		constexpr Own row = Rows[I];
		if constexpr (row.max_write_in > 0) {
			return row.read_in(text, choice, fields, names);
		} else if constexpr (row.names >= 0) {
			int32 index;
			const int32 read = names->Read(text, row.names, choice, &index);
			if (read < 0)
				return kNoWayRead;
			return StoreName(*names, row.names, index, choice, read, fields);
		} else {
			return row.read(text, choice, fields, nullptr);
		}
	}
	template <size_t I>
	static constexpr Row RowOf()
	{
		constexpr Own row = Rows[I];
		if constexpr (row.max_write_in > 0)
			return {row.key, Write<I>, row.max_write_in, Read<I>,         row.names,
			        nullptr, nullptr,  nullptr,          row.max_write_in};
		else if constexpr (row.names >= 0)
			return {row.key, Write<I>, kNameRoom, Read<I>, row.names, NameOf<I>};
		else
			return {row.key, Write<I>, row.max_write, Read<I>};
	}

	static constexpr Row rows[] = {RowOf<R>()...};
};

} // namespace dorvane_detail

#endif // DORVANE_LOCALE_ROWS_H

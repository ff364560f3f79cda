// TokenRows.h - the rows of the library's two vocabularies, for the tests
// that run every row (not installed; the static internal library alone
// has these functions, the shared one exports nothing of them).
#ifndef DORVANE_TOKEN_ROWS_H
#define DORVANE_TOKEN_ROWS_H

#include "CDate.h"
#include "CDateString.h"
#include "CTime.h"
#include "CTimeString.h"
#include "TokenTable.h"

#include <span>

namespace dorvane_detail {

std::span<const TokenRow<CTime, CTimeString::Fields>> TimeTokenRows() noexcept;
std::span<const TokenRow<CDate, CDateString::Fields>> DateTokenRows() noexcept;

} // namespace dorvane_detail

#endif // DORVANE_TOKEN_ROWS_H

// SupportDefs.h - fixed-width integer types and status codes shared by
// every kit, with the export marker of DorvanePortability.h.
//
// The widths are fixed on every host: int32 is 32 bits even where a C
// `long` is 64 (LP64), int16 is 16 bits. Code that hands an int32 to a
// printf-style "%ld" must widen it to a host `long` first.
#ifndef DORVANE_SUPPORT_DEFS_H
#define DORVANE_SUPPORT_DEFS_H

// Every Dorvane header starts here or with a header that does: a C++14 or
// older build stops at the first one (DorvanePortability.h), and not inside
// the code. It brings DV_API and DV_CONVERSION too.
#include "DorvanePortability.h"

#include <cstddef>
#include <cstdint>

typedef int8_t int8;
typedef uint8_t uint8;
typedef int16_t int16;
typedef uint16_t uint16;
typedef int32_t int32;
typedef uint32_t uint32;
typedef int64_t int64;
typedef uint64_t uint64;

typedef int32 status_t;
typedef uint32 type_code;

// Status codes. B_OK is success; every error is negative.
enum : status_t {
	B_OK = 0,
	B_NO_ERROR = 0,
	B_ERROR = -1,
	B_GENERAL_ERROR_BASE = INT32_MIN,
	B_NO_MEMORY = B_GENERAL_ERROR_BASE + 0,
	B_BAD_VALUE = B_GENERAL_ERROR_BASE + 5,
	B_BAD_TYPE = B_GENERAL_ERROR_BASE + 6,
	B_NAME_NOT_FOUND = B_GENERAL_ERROR_BASE + 7,
	B_BAD_INDEX = B_GENERAL_ERROR_BASE + 9,
	B_ENTRY_NOT_FOUND = B_GENERAL_ERROR_BASE + 0x6003,
	B_NOT_ALLOWED = B_GENERAL_ERROR_BASE + 15,
};

#endif // DORVANE_SUPPORT_DEFS_H

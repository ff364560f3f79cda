// CoreHeaders.h - the value and formatter headers, read before the bridge
// headers with the warnings that only the bridges are held to switched off.
// The include guards then keep the bridges' own includes of them from
// reading them again, so the strict warnings of this folder see the bridge
// code alone.
#ifndef DORVANE_TESTS_CORE_HEADERS_H
#define DORVANE_TESTS_CORE_HEADERS_H

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wcast-qual"
#pragma GCC diagnostic ignored "-Wundef"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>
#pragma GCC diagnostic pop

#endif // DORVANE_TESTS_CORE_HEADERS_H

// DorvanePortability.h - the compiler extensions the library uses, each behind a
// macro of its own, and the macros of its public interface.
//
// The library is built with GCC or Clang (the top CMakeLists.txt checks
// which versions); each macro names what it asks of the compiler, and
// gives nothing where the compiler has no such extension. Every installed
// header that marks what it exports or converts includes this one.
#ifndef DORVANE_PORTABILITY_H
#define DORVANE_PORTABILITY_H

#if __cplusplus < 201703L
#error "Dorvane needs C++17 or later"
#endif

#if defined(__GNUC__) || defined(__clang__)
// Marks a class or function as part of a library's public interface.
// Every library is built with hidden visibility; only what carries this
// marker is exported.
#define DV_API __attribute__((visibility("default")))
// Inline this function wherever it is called, also where the optimiser
// would not.
#define DV_ALWAYS_INLINE [[gnu::always_inline]]
// Never inline this function: it stays out of line, so that its callers
// keep their registers.
#define DV_NOINLINE [[gnu::noinline]]
// The address sanitizer does not watch this function's loads: they read
// on past a string's end by design, within bounds the function states.
#define DV_NO_SANITIZE_ADDRESS [[gnu::no_sanitize_address]]
// A lambda's form of DV_NOINLINE, written after its parameter list.
#define DV_NOINLINE_LAMBDA __attribute__((noinline))
// x is left in a register, and the optimiser is kept from knowing where
// its value came from (see HideOrigin in TemplateParse.h).
#define DV_HIDE_ORIGIN(x) asm("" : "+r"(x))
// The function's symbol is name, as the C++ ABI spells (mangles) it: how
// an operation keeps the symbol it had before it changed form (CDate.h).
#define DV_SYMBOL(name) __asm__(name)
// The C++ ABI adds tag to the symbol of the function, so that it differs
// from the one it had without it.
#define DV_ABI_TAG(tag) __attribute__((abi_tag(tag)))
#else
#define DV_API
#define DV_ALWAYS_INLINE
#define DV_NOINLINE
#define DV_NO_SANITIZE_ADDRESS
#define DV_NOINLINE_LAMBDA
#define DV_HIDE_ORIGIN(x) ((void)(x))
#define DV_SYMBOL(name)
#define DV_ABI_TAG(tag)
#endif

// The one-argument constructors CTime(int32) and CDate(int32) convert
// implicitly, unless the program defines DORVANE_EXPLICIT_CONVERSIONS
// before it includes the first Dorvane header: then they are explicit, and
// show(2024) for a void show(CDate) is a compile error instead of a date.
#ifdef DORVANE_EXPLICIT_CONVERSIONS
#define DV_CONVERSION explicit
#else
#define DV_CONVERSION
#endif

// A constexpr operation that was an ordinary exported function before.
// Its constexpr (so inline) form, the same in every unit, takes a symbol
// name of its own through the tag; the old symbol belongs to a separate,
// ordinary function of the library (declared at the end of CDate.h,
// defined in CDate.cpp) that does the same, for the programs built against
// an earlier header.
#define DV_CONSTEXPR DV_ABI_TAG("cx") constexpr

#endif // DORVANE_PORTABILITY_H

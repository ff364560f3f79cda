// RuntimeLinks.h - the core library's links to the C++ runtime (not
// installed; every source file of the core is compiled with it).
//
// The core's code never calls into the C++ runtime on its way: it
// allocates with malloc (Memory.h), throws nothing and catches nothing. What
// the compiler still makes it refer to is used only by a program that has
// the runtime itself:
// - the personality routine, _Unwind_Resume, std::terminate and (from
//   clang's code) __cxa_begin_catch run only while an exception unwinds,
//   and throwing one takes the runtime;
// - the vtables of the runtime's type_info classes are read only by
//   dynamic_cast and exception matching, both runtime functions (typeid
//   comparisons read the names alone);
// - operator delete is called by a deleting destructor, which only
//   `delete` of an object made by operator new reaches.
// So these references are weak, and the library is linked without the
// runtime: it needs only the C library, and when a program loads the
// runtime (any program that throws, casts or news does) they resolve to it.
#ifndef DORVANE_RUNTIME_LINKS_H
#define DORVANE_RUNTIME_LINKS_H

#ifdef __ELF__
__asm__(".weak __gxx_personality_v0\n"
        ".weak _Unwind_Resume\n"
        ".weak _ZSt9terminatev\n"                           // std::terminate()
        ".weak __cxa_begin_catch\n"
        ".weak _ZTVN10__cxxabiv117__class_type_infoE\n"     // the type_info vtables
        ".weak _ZTVN10__cxxabiv120__si_class_type_infoE\n"
        ".weak _ZTVN10__cxxabiv121__vmi_class_type_infoE\n"
        ".weak _ZdlPv\n"                                    // operator delete(void*)
        ".weak _ZdlPvm\n");                                 // operator delete(void*, size_t)
#endif

#endif // DORVANE_RUNTIME_LINKS_H

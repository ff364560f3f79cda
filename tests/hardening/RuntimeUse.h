// RuntimeUse.h - what a C++ program does with the core's classes through
// the C++ runtime: casts a CString* to the class it holds and to the one it
// does not, throws a CDateString and a CTimeString and catches each as a
// CString, and deletes both through CString*. Shared by the plugin and the
// program on a static C++ runtime (CoreRuntimeTest.cpp).
#ifndef DORVANE_RUNTIME_USE_H
#define DORVANE_RUNTIME_USE_H

#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <cstdio>
#include <string>

// Writes what the two strings caught as CString held ("9.November.2024
// 9:05:07") into text; the number of casts and catches that went wrong.
inline int UseTheRuntime(char* text, size_t size)
{
	CString* const date = new CDateString;
	CString* const time = new CTimeString;
	int wrong = 0;
	wrong += dynamic_cast<CDateString*>(date) == nullptr;
	wrong += dynamic_cast<CTimeString*>(date) != nullptr;
	wrong += dynamic_cast<CTimeString*>(time) == nullptr;
	wrong += dynamic_cast<CDateString*>(time) != nullptr;
	dynamic_cast<CDateString&>(*date).Format(CDate(9, 11, 2024), nullptr);
	dynamic_cast<CTimeString&>(*time).Format(CTime(0, 9, 5, 7), nullptr);
	std::string caught;
	try {
		throw dynamic_cast<CDateString&>(*date);
	} catch (const CTimeString&) {
		++wrong;
	} catch (const CString& thrown) {
		caught = thrown.String();
	}
	try {
		throw dynamic_cast<CTimeString&>(*time);
	} catch (const CDateString&) {
		++wrong;
	} catch (const CString& thrown) {
		caught += ' ';
		caught += thrown.String();
	}
	delete date;
	delete time;
	std::snprintf(text, size, "%s", caught.c_str());
	return wrong;
}

#endif // DORVANE_RUNTIME_USE_H

// CTimeString.h - prints a CTime through a template of time tokens.
//
// CTimeString is the template engine of CString.h with this vocabulary;
// names are matched exactly, case counts. Below, a time is written as
// (day, hour, minute, second).
//
//   token      appends                                     for (1, 2, 3, 4)
//   %days%     Day(), sign included                        1
//   %hour12%   Hour() modulo 12: 0..11, noon and midnight  2
//              print as 0
//   %hour24%   Hour(): 0..23, no leading zero              2
//   %hours%    Day() * 24 + Hour(), the whole hours        26
//   %minute%   Minute(), always two digits                 03
//   %second%   Second(), always two digits                 04
//   %ampm%     "am" for hours 0..11, "pm" for 12..23        am
//   %%         a percent sign                              %
//   %year%     any other name prints Unknown Token: "year"; date tokens too
//   %hour24    a token without its closing percent sign is dropped
//
// Negative spans carry their sign in the day: (-1, 23, 59, 59) prints
// "-1" for both %days% and %hours%.
//
// The default template, used when Format is given a null template, is
// "%hour24%:%minute%:%second%":
//
//   CTimeString s;
//   s.Format(CTime(0, 9, 5, 7), nullptr);                    // "9:05:07"
//   s.Format(CTime(0, 13, 45, 0), nullptr);                  // "13:45:00"
//   s.Format(CTime(0, 12, 30, 0), "%hour12%:%minute% %ampm%"); // "0:30 pm"
//   s.Format(CTime(1, 2, 3, 4), "%hours%:%minute%");         // "26:03"
//
// An empty template prints nothing; only a null one means the default.
// Each Format replaces the text; the time is read while Format runs and
// never afterwards, so it need not outlive the call. Formatting allocates
// nothing on the heap while the text fits BString's inline storage.
#ifndef DORVANE_CTIMESTRING_H
#define DORVANE_CTIMESTRING_H

#include "CString.h"

class CTime;

class DV_API CTimeString : public CString {
public:
	CTimeString(); // empty text
	~CTimeString() override;

	// Replaces the text with the expansion of format for source (the
	// default template when format is null) and returns the object.
	CTimeString& Format(const CTime& source, const char* format);

	// The vocabulary above; every other name goes to CString::AddToken.
	// Outside Format there is no time, and the time tokens append nothing.
	void AddToken(const BString& token) override;

private:
	const CTime* time_ref; // the time being formatted, only while Format runs
};

#endif // DORVANE_CTIMESTRING_H

// CDateString.h - prints a CDate through a template of date tokens.
//
// CDateString is the template engine of CString.h with this vocabulary;
// names are matched exactly, case counts. The names come from the tables
// CDate::months, months3, weekdays, weekdays2 and weekdays3 (English,
// first letter capital).
//
//   token       appends                                for Saturday 9.11.2024
//   %day%       Day(), no leading zero                 9
//   %mm%        Month(), no leading zero               11
//   %mon%       months3[Month() - 1]                   Nov
//   %month%     months[Month() - 1]                    November
//   %year%      Year(), in full                        2024
//   %wd%        weekdays2[Weekday()]                   Sa
//   %wkd%       weekdays3[Weekday()]                   Sat
//   %weekday%   weekdays[Weekday()]                    Saturday
//   %%          a percent sign                         %
//   %hour24%    any other name prints Unknown Token: "hour24"; time tokens too
//   %day        a token without its closing percent sign is dropped
//
// The numbers print the fields as stored, also for an invalid date: month
// 0 prints as 0. A name token whose month is outside 1..12, or whose
// weekday is outside 0..6, appends nothing.
//
// The default template, used when Format is given a null template, is
// "%day%.%month%.%year%"; ShortDateFormat is "%day%.%mm%.%year%":
//
//   CDateString s;
//   s.Format(CDate(9, 11, 2024), nullptr);                  // "9.November.2024"
//   s.Format(CDate(1, 12, 2024), ShortDateFormat);          // "1.12.2024"
//   s.Format(CDate(15, 5, 2024), "%wkd%, %day% %mon% %year%"); // "Wed, 15 May 2024"
//
// An empty template prints nothing; only a null one means the default.
// Each Format replaces the text; the date is read while Format runs and
// never afterwards, so it need not outlive the call. Formatting allocates
// nothing on the heap while the text fits BString's inline storage.
#ifndef DORVANE_CDATESTRING_H
#define DORVANE_CDATESTRING_H

#include "CString.h"

class CDate;

// The short numeric date template, "%day%.%mm%.%year%" until an
// application points it elsewhere. The library never reads it.
DV_API extern const char* ShortDateFormat;

class DV_API CDateString : public CString {
public:
	CDateString(); // empty text
	~CDateString() override;

	// Replaces the text with the expansion of format for source (the
	// default template when format is null) and returns the object.
	CDateString& Format(const CDate& source, const char* format);

	// The vocabulary above; every other name goes to CString::AddToken.
	// Outside Format there is no date, and the date tokens append nothing.
	void AddToken(const BString& token) override;

private:
	const CDate* date_ref; // the date being formatted, only while Format runs
};

#endif // DORVANE_CDATESTRING_H

// A program with headers of its own named as two of Dorvane's, included by
// those names next to Dorvane's: Dorvane's flags must not shadow them.
#include <String.h>
#include <Version.h>

#include <Dorvane/CDate.h>
#include <Dorvane/CDateString.h>

#include <cstdio>

int main()
{
	CDateString date;
	date.Format(CDate(29, 2, 2024), nullptr);
	std::printf("shadow %s, %s: %s\n", MY_APP_VERSION, MyAppStrings(), date.String());
	return 0;
}

// A program's own String.h, named as Dorvane's <Dorvane/String.h>: the
// program must get this one.
#ifndef SHADOW_STRING_H
#define SHADOW_STRING_H

inline const char* MyAppStrings()
{
	return "with its own strings";
}

#endif

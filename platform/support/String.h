// String.h - BString, the platform's text class.
#ifndef DORVANE_STRING_H
#define DORVANE_STRING_H

#include <SupportDefs.h>

class DV_API BString;

#endif // DORVANE_STRING_H

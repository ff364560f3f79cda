#ifndef DORVANE_CTimeString_H
#define DORVANE_CTimeString_H
#endif

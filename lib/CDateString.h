#ifndef DORVANE_CDateString_H
#define DORVANE_CDateString_H
#endif

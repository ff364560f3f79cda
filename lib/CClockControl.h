#ifndef DORVANE_CClockControl_H
#define DORVANE_CClockControl_H
#endif

#ifndef DORVANE_CString_H
#define DORVANE_CString_H
#endif

// A program's own Version.h, named as Dorvane's <Dorvane/Version.h>: the
// program must get this one.
#ifndef SHADOW_VERSION_H
#define SHADOW_VERSION_H

#define MY_APP_VERSION "7.1.3"

#endif

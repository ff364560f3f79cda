#include "CClockControl.h"

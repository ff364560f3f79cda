#include "CTimeString.h"

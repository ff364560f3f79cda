#include "CDateString.h"

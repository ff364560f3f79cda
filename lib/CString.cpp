#include "CString.h"

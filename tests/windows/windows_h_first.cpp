// Include-order check for the Windows build check: <windows.h> first.
#include <windows.h>

#include "device/TCOM.h"

#include "SerialCodes.h"

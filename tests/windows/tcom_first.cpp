// Include-order check for the Windows build check: the serial port first.
#include "device/TCOM.h"

#include <QSerialPort>
#include <windows.h>

#include "SerialCodes.h"

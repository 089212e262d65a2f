#pragma once
// Shared by the include-order checks: after both the serial port's header and
// <windows.h>, the line-setting names are the enum members (not the Win32
// macros) and carry the Win32 codes, so the port and Win32 code both work.

#ifndef Q_OS_WIN
#error "compiled by the Windows build check only"
#endif

#include <type_traits>

static_assert(std::is_same_v<decltype(NOPARITY), TParity>);
static_assert(std::is_same_v<decltype(TWOSTOPBITS), TStopbits>);
static_assert(NOPARITY == 0 && ODDPARITY == 1 && EVENPARITY == 2 && MARKPARITY == 3 && SPACEPARITY == 4);
static_assert(ONESTOPBIT == 0 && ONE5STOPBITS == 1 && TWOSTOPBITS == 2);

inline void lineSettingsOnBothSides()
{
    TCOM port;
    port.setParity(EVENPARITY);
    port.setStopbits(ONE5STOPBITS);
    DCB dcb{};
    dcb.Parity = MARKPARITY;
    dcb.StopBits = TWOSTOPBITS;
}

#pragma once
// The serial port of the measuring device. Synchronous and never waiting for
// data: reads take only bytes that are already queued, writes go straight to
// the line. A port is chosen by number; the PortMap turns the number into a
// device name ("COM<n>" on Windows, a mapped device path elsewhere).
//
// QSerialPort opens and configures the line. Received bytes are collected in
// a queue of our own, filled without waiting each time the queue level is
// asked for, so the object behaves the same with or without a running event
// loop. A port number can also lead to a line inside the program (the
// simulated device where there are no pseudo-terminals); the object then
// behaves the same towards its caller.

#include <QByteArray>
#include <QObject>
#include <cstdint>
#include <memory>

// <windows.h> defines the Win32 codes NOPARITY, ONESTOPBIT, ... as macros,
// which would rewrite the enum members below. It is included here first and
// those macros are dropped, so any include order works; its include guard
// keeps them from coming back. The members carry the same values, so Win32
// code using the names still gets the codes it expects.
#ifdef Q_OS_WIN
#include <QtCore/qt_windows.h>
#undef NOPARITY
#undef ODDPARITY
#undef EVENPARITY
#undef MARKPARITY
#undef SPACEPARITY
#undef ONESTOPBIT
#undef ONE5STOPBITS
#undef TWOSTOPBITS
#endif

class InProcessLine;
class PortMap;
class QSerialPort;

enum TRTSMode { RTS_DISABLED = 0, RTS_ENABLED = 1, RTS_HANDSHAKE = 2, RTS_TOGGLE = 3 };
enum TDTRMode { DTR_DISABLED = 0, DTR_ENABLED = 1, DTR_HANDSHAKE = 2 };
enum TParity { NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3, SPACEPARITY = 4 };
enum TStopbits { ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2 };

class TCOM {
public:
    // The map resolves port numbers at every Open; it must outlive the object.
    // Without a map only Windows names ("COM<n>") can be opened.
    explicit TCOM(const PortMap *ports = nullptr);
    ~TCOM();
    TCOM(const TCOM &) = delete;
    TCOM &operator=(const TCOM &) = delete;

    bool Open(int ComNo, TRTSMode RTSMode, TDTRMode DTRMode);
    bool TestComPortAvailable(int ComNo);
    void Close();
    void Reset();
    bool RxFlush();
    bool TxFlush();
    bool Send(uint8_t Data);
    bool Send(const void *Data, uint32_t Len);
    bool GetChar(uint8_t &data);
    bool GetData(void *Buffer, uint32_t count);

    uint8_t ComNo() const { return FComNo; }
    uint32_t Baud() const { return FBaud; }
    void setBaud(uint32_t v) { FBaud = v; }
    uint8_t Databits() const { return FDatabits; }
    void setDatabits(uint8_t v) { FDatabits = v; }
    TStopbits Stopbits() const { return FStopbits; }
    void setStopbits(TStopbits v) { FStopbits = v; }
    TParity Parity() const { return FParity; }
    void setParity(TParity v) { FParity = v; }

    bool IsOpen() const { return FOpen; }
    uint32_t InBufUsed();
    uint32_t OutBufUsed();
    uint32_t Error() const { return FError; }

    bool RTS() const;
    void setRTS(bool on);
    bool CTS() const;
    bool DTR() const;
    void setDTR(bool on);
    bool DSR() const;
    bool RI() const;
    bool DCD() const;

    // The device name the last Open used (for messages and diagnostics).
    QString deviceName() const { return FDeviceName; }

private:
    void closeHandle();
    void pullReceived();
    void checkLine();
    void markLineLost();
    bool purge(bool receiveQueue);
    bool writeBytes(const char *data, uint32_t len);
    bool modemSignal(int signal) const;
    // The same operations on a line inside the program.
    bool openLine(InProcessLine *line, int ComNo, TRTSMode RTSMode, TDTRMode DTRMode);
    void pullFromLine();
    bool writeToLine(const char *data, uint32_t len);

    const PortMap *FPorts;
    std::unique_ptr<QSerialPort> FPort;
    InProcessLine *FLine = nullptr; // set instead of FPort while open on such a line
    QByteArray FReceived;     // bytes taken from the line, not yet read
    bool FOpen = false;       // the handle is valid (a lost line stays "open" until Close)
    bool FLineLost = false;   // the device vanished: queue levels read 0, writes fail
    uint32_t FDcbFlags = 0;   // flow-control flag word as the driver control block holds it
    uint32_t FError = 0;
    uint8_t FComNo = 0;
    uint32_t FBaud = 460800;
    TParity FParity = NOPARITY;
    uint8_t FDatabits = 8;
    TStopbits FStopbits = ONESTOPBIT;
    QString FDeviceName;
};

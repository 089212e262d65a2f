#pragma once
// A pseudo-terminal pair: the master side plays the device, the slave side
// is the serial port the host opens. The slave is set raw before anything
// is written (no echo, no XON/XOFF, no line editing) and one slave
// descriptor is kept open here so the line keeps that configuration while
// hosts open and close it. Closing the master is a device being unplugged.
// POSIX only: on Windows open() fails and says so.

#include <QByteArray>
#include <QString>

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    bool open(QString *error);
    bool isOpen() const { return FMaster >= 0; }
    QString slavePath() const { return FSlavePath; }
    int masterFd() const { return FMaster; }
    // The slave descriptor kept open here; its line settings are the line's.
    int slaveFd() const { return FSlave; }

    // Writes towards the host without waiting; returns the bytes taken (-1 on error).
    qint64 write(const QByteArray &bytes);
    // Everything the host has written so far.
    QByteArray readAvailable();
    // The device goes away: the host's side hangs up.
    void closeMaster();

private:
    int FMaster = -1;
    int FSlave = -1;
    QString FSlavePath;
};

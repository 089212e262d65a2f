#include "acquisition/MeasurementControlPort.h"

#include "device/DeviceCommands.h"
#include "device/TCOM.h"

MeasurementControlPort::MeasurementControlPort(TCOM &port) : m_port(port), m_reader(port) {}

bool MeasurementControlPort::open(int comNo)
{
    m_port.setBaud(115200);
    return m_port.Open(comNo, RTS_DISABLED, DTR_DISABLED);
}

void MeasurementControlPort::close()
{
    m_port.Close();
}

bool MeasurementControlPort::isOpen() const
{
    return m_port.IsOpen();
}

void MeasurementControlPort::rxFlush()
{
    m_port.RxFlush();
}

void MeasurementControlPort::txFlush()
{
    m_port.TxFlush();
}

void MeasurementControlPort::sendStart()
{
    DeviceCommands::sendStart(m_port);
}

void MeasurementControlPort::sendStop()
{
    DeviceCommands::sendStop(m_port);
}

void MeasurementControlPort::readFrames(const std::function<bool()> &keepGoing,
                                        const std::function<void(const _Timer &)> &onRecord)
{
    m_reader.setKeepRunning(keepGoing);
    m_reader.setTickHandler(onRecord);
    m_reader.setEventHandler(onRecord);
    if (m_reader.read() > 0 || !keepGoing())
        return;
    // Nothing came: ask the line whether the device is still there. Its reset
    // function has nothing to do on a serial line but fails on a lost one.
    m_port.Reset();
    if (m_port.Error() != 0)
        throw LineLost();
}

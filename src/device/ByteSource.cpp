/*
 * The port source forwards to the TCOM receive queue; the buffer source copies from memory and
 * moves a read position forward.
 */
#include "device/ByteSource.h"

#include "device/TCOM.h"

#include <cstring>

uint32_t PortByteSource::available()
{
    return m_port.InBufUsed();
}

bool PortByteSource::take(void *buffer, uint32_t count)
{
    return m_port.GetData(buffer, count);
}

bool BufferByteSource::take(void *buffer, uint32_t count)
{
    // A short buffer takes nothing and leaves the position where it was.
    if (count > available())
        return false;
    std::memcpy(buffer, m_bytes.constData() + m_position, count);
    m_position += count;
    return true;
}

#pragma once
// Where the frame reader takes its bytes from: the device port, or a buffer
// (a recorded byte stream, a test). Reads never wait.

#include <QByteArray>
#include <cstdint>

class TCOM;

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Bytes waiting now.
    virtual uint32_t available() = 0;
    // Takes exactly count bytes; false (and nothing taken) when they are not there.
    virtual bool take(void *buffer, uint32_t count) = 0;
};

// The receive queue of the serial port object.
class PortByteSource final : public ByteSource {
public:
    explicit PortByteSource(TCOM &port) : m_port(port) {}
    uint32_t available() override;
    bool take(void *buffer, uint32_t count) override;

private:
    TCOM &m_port;
};

// Bytes held in memory; append() adds bytes as if they had just arrived.
class BufferByteSource final : public ByteSource {
public:
    explicit BufferByteSource(QByteArray bytes = {}) : m_bytes(std::move(bytes)) {}
    void append(const QByteArray &bytes) { m_bytes += bytes; }
    uint32_t available() override { return uint32_t(m_bytes.size() - m_position); }
    bool take(void *buffer, uint32_t count) override;

private:
    QByteArray m_bytes;
    qsizetype m_position = 0;
};

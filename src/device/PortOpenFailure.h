#pragma once
// Why a port could not be opened, in words the operator can act on: the port
// name, the device behind it (or that none is assigned), the system's reason
// (missing, no permission, busy, or the system's own text) and, on Linux,
// a hint when the user lacks the group that may open serial devices.

#include <QCoreApplication>
#include <QString>
#include <cstdint>

class PortOpenFailure {
    Q_DECLARE_TR_FUNCTIONS(PortOpenFailure)
public:
    // comNo: the port number; device: the path the number maps to (empty when
    // none); error: the platform error code the port object recorded.
    PortOpenFailure(int comNo, QString device, uint32_t error);

    // The lines added below the port error message.
    QString details() const;

    // The system's reason for an error code.
    static QString reason(uint32_t error);
    // On Linux: a hint naming the device's group when the running process is
    // not a member of it and the error is a refused permission; else empty.
    static QString groupHint(const QString &device, uint32_t error);

private:
    int m_comNo;
    QString m_device;
    uint32_t m_error;
};

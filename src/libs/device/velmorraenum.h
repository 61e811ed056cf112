#pragma once

#include "device_global.h"

#include <QObject>

/// Result values of the host's link.
namespace VelmorraEnum {
Q_NAMESPACE_EXPORT(DEVICEMODEL_EXPORT)

/// How the exchange with the device went.
enum CommResults {
    Comm_Success = 0,
    Comm_InvalidParameter, // the request could not be built
    Comm_DeviceUnknown,
    Comm_DeviceOffline,
    Comm_Refused, // the device did not take the request
    Comm_Timeout,
    Comm_Pending, // sent, no answer yet
    Comm_BadReply // the answer does not have the expected form
};
Q_ENUM_NS(CommResults)

/// What the device answered to the request.
enum PackageResults { Pack_Success = 0, Pack_Pending, Pack_Failed, Pack_UnknownCommand };
Q_ENUM_NS(PackageResults)

} // namespace VelmorraEnum

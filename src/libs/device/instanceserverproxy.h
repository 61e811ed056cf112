#pragma once

#include "device_global.h"

#include <QObject>

class PackageBase;

/// The host's link to its devices for read requests.
///
/// The proxy takes every packet handed to it: it answers asynchronously, emits the packet's
/// CompleteRequestEvent exactly once and deletes the packet afterwards; a refused packet is deleted too.
class DEVICEMODEL_EXPORT InstanceServerProxy : public QObject
{
    Q_OBJECT
public:
    static InstanceServerProxy *getInstance();

    /// False when there is no packet, or its device is unknown, offline or does not take requests.
    bool SendRequestReadData(PackageBase *packet);
    /// A packet that was taken has not been completed and released yet.
    bool hasOutstandingRequests() const;

signals:
    /// A packet was taken, or one is on its way out after its completion; hasOutstandingRequests()
    /// tells the outcome once control is back in the event loop.
    void outstandingRequestsChanged();

private:
    InstanceServerProxy() = default;

    void completeRequest(PackageBase *packet, bool bTimedOut);
};

#pragma once

#include "device_global.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Model {

class SimulatedDevice;

/// Reads a site file, the JSON description of the simulated devices, and fills the device list, the active
/// device, the device configurations and the card catalogues from it, with one SimulatedDevice per device.
///
/// A site that cannot be read leaves the previous one in place.
class DEVICEMODEL_EXPORT SiteFile
{
public:
    static bool load(const QString &path, QString *error);
    /// The same from the file's contents; sourceName names it in messages.
    static bool loadData(const QByteArray &data, const QString &sourceName, QString *error);
    /// Removes every device, configuration and catalogue of the current site.
    static void clear();

    /// In display order.
    static QList<SimulatedDevice *> simulatedDevices();
    /// The simulated device the link addresses by this text, or null.
    static SimulatedDevice *simulatedDevice(const QString &deviceText);
};

} // namespace Model

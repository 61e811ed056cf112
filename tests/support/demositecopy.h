#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

/**
 * A copy of the demo site for a test program that runs the demo host: the site's network devices
 * listen on addresses of the program's own, so that test programs do not take turns on the demo's
 * addresses, and the site's timing is the one the test gives.
 */
class DemoSiteCopy
{
public:
    // A timing for the copy whose devices answer, write, restart and are polled at once, and
    // whose loader pauses only briefly.
    static QJsonObject fastTiming();
    // The demo site's network devices, in the order write() replaces them.
    static const QStringList &demoAddresses();

    // Writes the demo site of demoDir to path, the addresses of demoAddresses() replaced by
    // ownAddresses and the timing by timing (the demo's own when empty). Returns path; empty when
    // the site could not be read or written.
    static QString write(const QString &demoDir, const QString &path, const QStringList &ownAddresses,
        const QJsonObject &timing);
};

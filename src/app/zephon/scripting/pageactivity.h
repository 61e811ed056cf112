#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zephon {
namespace Host {

/**
 * Whether the host and its page are still at work: a dialog open or a waiting indicator shown,
 * an upgrade run holding the page (the application's property "Corvale"), the page saying it is
 * busy, a read request to a device outstanding, a device upgrade the host has been told of and
 * not yet told the end, or the Firmware mode current and its page not shown yet.
 *
 * Each of them says when it changes (the page's busyChanged(), the device services' signals, the
 * mode manager's); whoever waits for the host follows those and asks here then.
 */
class PageActivity
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::PageActivity)

public:
    PageActivity() = delete;

    // What the host is still doing, or empty when it is idle.
    static QString busyWith();
};

} // namespace Host
} // namespace Zephon

#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zephon {
namespace Host {

/**
 * Whether the host and its page are still at work: a dialog open or a waiting indicator shown,
 * an upgrade run holding the page (the application's property "Corvale"), a read request to a
 * device outstanding, or a device upgrade the host has been told of and not yet told the end.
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

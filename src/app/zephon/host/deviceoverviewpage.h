#pragma once

#include <widgets/icenterwidget.h>

class QTreeWidget;

namespace Zephon {
namespace Host {

// The host's own centre page: every device of the site with its slots and cards.
class DeviceOverviewPage : public Widgets::ICenterWidget
{
    Q_OBJECT

public:
    explicit DeviceOverviewPage(QWidget *parent = nullptr);

    void activate() override;
    void retranslate() override;

private:
    void fillTree();

    QTreeWidget *pDeviceTree = nullptr;
};

} // namespace Host
} // namespace Zephon

#pragma once

#include <Qt>

// What the firmware page shows its hosts and tests through Qt's object tree: the ids of its mode
// and page, the names of its controls and classes, where its tree and fleet table keep their
// data. A host that drives the page, or reads it as an operator reads the screen, finds it by
// these names; the page sets them from here.
namespace FirmwareCfg {
namespace Constants {

const char FIRMWARE_MODE_ID[] = "Firmwarecfg";
const char CENTRAL_WIDGET_ID[] = "FirmwareCfg.Central";

// The page's class, which is also the context of its translated texts (a host presses buttons by
// their English text, translated in this context), and the classes of its progress displays.
const char PAGE_CLASS[] = "FirmwareCfg::Internal::FirmwareUpgrade";
const char PROGRESS_BAR_CLASS[] = "FirmwareCfg::Internal::NProgressBarCtr";
const char INDICATOR_CLASS[] = "FirmwareCfg::Internal::NDiamondsProgressCtr";

// Object names of the controls that are not found by their text.
const char ADVANCED_CHECK_BOX[] = "AdvanceCheckBox";
const char MACHINE_UPDATE_BUTTON[] = "AllUpdatePushBut";
const char ALSO_UPGRADE_BUTTON[] = "AlsoUpgradeButton";
const char FLEET_RETRY_FAILED_BUTTON[] = "FleetRetryFailedButton";
const char FLEET_TABLE[] = "FleetTable";

// The stacked pages under the top row: the whole-device indicator, and the upgrade tree of
// "Advanced setting".
constexpr int INDICATOR_PAGE = 0;
constexpr int TREE_PAGE = 1;

// The upgrade tree's columns: an entry's name and check box, its version label, its progress bar,
// and the version the package holds for it (its comparison with the device's under Qt::UserRole).
constexpr int TREE_NAME_COLUMN = 0;
constexpr int TREE_VERSION_COLUMN = 1;
constexpr int TREE_PROGRESS_COLUMN = 2;
constexpr int TREE_PACKAGE_COLUMN = 3;

// The kind of an upgrade-tree entry, kept as text under Qt::UserRole of column 0; the page and the
// hosts that read the tree decide by it.
constexpr int ENTRY_KIND_ROLE = Qt::UserRole;
const char KIND_ROOT[] = "Root";
const char KIND_ITEM_ROOT[] = "UpDataItemRoot";
const char KIND_GROUP[] = "InOutRoot";
const char KIND_COMPONENT[] = "SubItem";

// UpDataItem::strKind of the main controller, an input card and every other card.
const char ITEM_MAIN_CONTROLLER[] = "MainController";
const char ITEM_INPUT[] = "InPut";
const char ITEM_OUTPUT[] = "OutPut";

// UpDataItem::nItemType: the main controller and the backplane, or a card of an input or output
// slot; the loader writes a card group whole and the scripted host reports cards by slot.
constexpr int ITEM_TYPE_CONTROLLER = 0;
constexpr int ITEM_TYPE_CARD = 1;

// A device of the device selector, of the fleet table and of "Also upgrade…" keeps its
// description, IP address and serial number, in this order, under this role.
constexpr int DEVICE_INFO_ROLE = Qt::UserRole + 1;
constexpr int DEVICE_INFO_DESCRIPTION = 0;
constexpr int DEVICE_INFO_ADDRESS = 1;
constexpr int DEVICE_INFO_SERIAL_NUMBER = 2;

// The fleet table's columns; a row keeps its device's outcome ("succeeded", "failed", "stopped",
// "pending") under FLEET_OUTCOME_ROLE of its outcome column.
enum FleetColumn {
    FLEET_DEVICE_COLUMN,
    FLEET_ADDRESS_COLUMN,
    FLEET_SERIAL_COLUMN,
    FLEET_PROGRESS_COLUMN,
    FLEET_OUTCOME_COLUMN,
    FLEET_REASON_COLUMN
};
constexpr int FLEET_OUTCOME_ROLE = Qt::UserRole;

} // namespace Constants
} // namespace FirmwareCfg

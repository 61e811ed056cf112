#pragma once

namespace FirmwareCfg {
namespace Constants {

const char FIRMWARE_MODE_ID[] = "Firmwarecfg";
const char CENTRAL_WIDGET_ID[] = "FirmwareCfg.Central";

// The kind of an upgrade-tree entry, kept as text under Qt::UserRole of column 0; the page and the
// hosts that read the tree decide by it.
const char KIND_ROOT[] = "Root";
const char KIND_ITEM_ROOT[] = "UpDataItemRoot";
const char KIND_GROUP[] = "InOutRoot";
const char KIND_COMPONENT[] = "SubItem";

// UpDataItem::strKind of the main controller, an input card and every other card.
const char ITEM_MAIN_CONTROLLER[] = "MainController";
const char ITEM_INPUT[] = "InPut";
const char ITEM_OUTPUT[] = "OutPut";

} // namespace Constants
} // namespace FirmwareCfg

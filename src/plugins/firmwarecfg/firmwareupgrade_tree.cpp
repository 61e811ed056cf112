// The upgrade tree: one entry for the main controller and one group per card model, each slot with its
// firmware components, built from the device and matched against the package's modules.
#include "firmwareupgrade.h"

#include "chosenpackage.h"
#include "entryversions.h"
#include "packageversioncolumn.h"

#include "rollcallpanel.h"
#include "upgradecards.h"

#include "nprogressbarctr.h"
#include "treeentries.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/upgradecomponents.h>

#include <device/connectorconfig.h>
#include <device/device.h>
#include <device/deviceconfigmanager.h>
#include <device/slot.h>

#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

namespace {

const Qt::Alignment entryAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// An empty version gives a label of two blanks, not an empty one. Captions and values share this
// indent, so they line up in the column.
const QString labelIndent = QStringLiteral("  %1");

// Slot types of the host's device model.
constexpr int ExpansionSlot = 1;
constexpr int InputSlot = 2;
constexpr int OutputSlot = 3;
constexpr int OutputSlotB = 5;
constexpr int AuxSlot = 6;

// Together with InputSlot this decides which slots appear in the tree: a type found in neither,
// such as 4, gets no entry. A type added here also needs its catalogue in slotCardName, or its
// cards gather under an empty name.
bool isOutputGroupSlot(int nType)
{
    return nType == OutputSlot || nType == OutputSlotB || nType == AuxSlot || nType == ExpansionSlot;
}

// The first entry with the model id wins, and an unknown id gives an empty name. Works for each
// catalogue whose entries have a modelId and a CardName.
template<class Entry> QString catalogueName(const QList<Entry> &catalogue, quint16 nModelId)
{
    const auto it = std::find_if(catalogue.cbegin(), catalogue.cend(),
        [nModelId](const Entry &entry) { return entry.modelId == nModelId; });
    return it != catalogue.cend() ? it->CardName(QString()) : QString();
}

template<class Card> Card cardOf(const Model::Slot &slot)
{
    // Only the model id and the position are filled in, which is all that addCardGroups reads from
    // a card.
    Card card;
    card.modelId = slot.getModelId();
    card.nPos = slot.getPos();
    return card;
}

// Created without a parent: the tree takes ownership once the label is passed to setItemWidget.
QLabel *createVersionLabel(const QString &text, const QString &styleSheet)
{
    auto *pLabel = new QLabel(text);
    pLabel->setStyleSheet(styleSheet);
    pLabel->setAlignment(entryAlignment);
    return pLabel;
}

// The heading row: the root entry that checks the whole tree, and the columns' captions.
QTreeWidgetItem *addRootEntry(
    QTreeWidget *pTree, const QString &name, const QString &version, const QString &package)
{
    const QString captionStyle = QStringLiteral("color:#cccccc;background-color:transparent;");
    QTreeWidgetItem *pRoot = createEntry(name, Constants::KIND_ROOT, Qt::Checked);
    // The entry must be in the tree before its widgets are set, because setItemWidget finds the
    // cell through the entry's place in the tree. The same order holds for all entries built
    // below.
    pTree->addTopLevelItem(pRoot);
    pTree->setItemWidget(
        pRoot, Constants::TREE_VERSION_COLUMN, createVersionLabel(labelIndent.arg(version), captionStyle));
    pTree->setItemWidget(pRoot, Constants::TREE_PROGRESS_COLUMN,
        createVersionLabel(
            QString(), QStringLiteral("color:rgb(146,146,146);background-color:transparent;")));
    pTree->setItemWidget(
        pRoot, Constants::TREE_PACKAGE_COLUMN, createVersionLabel(labelIndent.arg(package), captionStyle));
    return pRoot;
}

// Keeps the order of the texts, as briefsOf does, so that one index stands for the same component
// in both lists.
QStringList versionsOf(const QList<VersionText> &texts)
{
    QStringList versions;
    for (const VersionText &text : texts)
        versions.append(text.version);
    return versions;
}

QStringList briefsOf(const QList<VersionText> &texts)
{
    QStringList briefs;
    for (const VersionText &text : texts)
        briefs.append(text.brief);
    return briefs;
}

} // namespace

// Starts over for the given device, which must not be null. Clearing the tree deletes its entries,
// so everything that points to them (the root pointer, the item list and the roll call panel) is
// reset before new ones are made. collectCards has to run before the groups are added, as it fills
// the two maps they are built from.
void FirmwareUpgrade::buildUpgradeTree(const std::shared_ptr<Model::Device> &pDevice)
{
    pUpgradeTree->clear();
    pRootItem = nullptr;
    vecUpDataItem.resize(0);
    // What a run left unsettled were entries of the tree that is gone.
    pRollCallPanel->forgetEntries();
    // The constant is a column index, so the count is one more; the package column is the last
    // one.
    pUpgradeTree->setColumnCount(Constants::TREE_PACKAGE_COLUMN + 1);
    pRootItem = addRootEntry(pUpgradeTree, tr("Component"), tr("Version"), tr("Package"));
    addMainControllerItem(pDevice);
    collectCards(pDevice);
    // The state passed here is only a starting value: applyPackageToTree works out each group's
    // state from its cards once there is a package. Groups come in the order of the map's keys,
    // that is by card name.
    addCardGroups(pDevice, mapInputCard, Qt::Checked);
    addCardGroups(pDevice, mapOutputCard, Qt::Unchecked);
}

// The main controller is a top-level entry with no group above it, and its UpDataItem keeps an
// empty strGroup. It is looked up in the package by the device's own model id, where a card uses
// the card's.
void FirmwareUpgrade::addMainControllerItem(const std::shared_ptr<Model::Device> &pDevice)
{
    QTreeWidgetItem *pItem = createEntry(tr("Main Controller"), Constants::KIND_ITEM_ROOT, Qt::Checked);
    pUpgradeTree->addTopLevelItem(pItem);
    UpDataItem item;
    item.pItem = pItem;
    item.strName = tr("Main Controller");
    item.nModelId = pDevice->getModelID();
    item.strKind = QLatin1String(Constants::ITEM_MAIN_CONTROLLER);
    vecUpDataItem.append(item);

    const int nControllerType = pDevice->deviceConfig().controllerType;
    const QStringList names = UpgradeComponents::mainController(nControllerType);
    // The component names and the layout for reading their versions both come from the same
    // controller type; they must match, or versions would land beside the wrong names.
    const VersionTexts::MainLayout layout = VersionTexts::mainLayout(nControllerType);
    const EntryVersions versions = EntryVersions::mainController(deviceFirmwareVersion, layout);
    const QList<VersionText> texts = versions.components(names);
    addItemWidgets(pItem, versions.own().version, versions.own().brief);
    addComponentItems(pItem, names, versionsOf(texts), briefsOf(texts));
}

// Sorts the slots into two maps keyed by card name, so two input slots with the same card become
// two cards under one key, in the order getSlots gives them. Input and output cards of the same
// name stay apart.
void FirmwareUpgrade::collectCards(const std::shared_ptr<Model::Device> &pDevice)
{
    mapInputCard.clear();
    mapOutputCard.clear();
    for (const std::shared_ptr<Model::Slot> &pSlot : pDevice->getSlots()) {
        if (pSlot->getType() == InputSlot)
            mapInputCard[slotCardName(pSlot)].append(cardOf<stInputCard>(*pSlot));
        else if (isOutputGroupSlot(pSlot->getType()))
            mapOutputCard[slotCardName(pSlot)].append(cardOf<stOutputCard>(*pSlot));
    }
}

template<class Card>
void FirmwareUpgrade::addCardGroups(const std::shared_ptr<Model::Device> &pDevice,
    const QMap<QString, QList<Card>> &cards, Qt::CheckState groupState)
{
    // Known at compile time, yet the conditions below are ordinary ones: both sides are compiled
    // for both card types, so stInputCard and stOutputCard must each offer the members used here.
    constexpr bool bInput = std::is_same<Card, stInputCard>::value;
    // Looked up once for all cards; only the output side needs it to find a card's components.
    const Model::s_DeviceConfig config
        = Model::DeviceConfigManager::instance()->findDeviceConfigByID(pDevice->getModelID());
    for (auto group = cards.cbegin(); group != cards.cend(); ++group) {
        QTreeWidgetItem *pGroup = createEntry(group.key(), Constants::KIND_GROUP, groupState);
        pUpgradeTree->addTopLevelItem(pGroup);
        for (const Card &card : group.value()) {
            const QString slotName = slotDisplayName(pDevice->getModelID(), card.nPos, false);
            QTreeWidgetItem *pSlot = createEntry(slotName, Constants::KIND_ITEM_ROOT, Qt::Checked);
            // The group is already in the tree, so adding the slot to it puts the slot there too,
            // as addItemWidgets below requires.
            pGroup->addChild(pSlot);
            UpDataItem item;
            // The list borrows this pointer while the tree owns the entry, so the list is valid
            // only until the tree is cleared. itemForEntry finds the record by it.
            item.pItem = pSlot;
            item.strName = group.key() + QLatin1Char(' ') + slotName;
            item.strGroup = group.key();
            item.nModelId = card.modelId;
            item.nItemType = Constants::ITEM_TYPE_CARD;
            item.nPos = card.nPos;
            item.strKind = QLatin1String(bInput ? Constants::ITEM_INPUT : Constants::ITEM_OUTPUT);
            vecUpDataItem.append(item);

            const QStringList names = bInput ? UpgradeComponents::inputCard()
                                             : UpgradeComponents::outputCard(config, card.nPos, card.modelId);
            const EntryVersions versions = bInput
                ? EntryVersions::inputCard(
                    findInputCardVersion(card.modelId, card.nPos, VersionTexts::Match::First))
                : EntryVersions::outputCard(
                    findOutputCardVersion(card.modelId, card.nPos, VersionTexts::Match::First));
            const QList<VersionText> components = versions.components(names);
            addItemWidgets(pSlot, versions.own().version, versions.own().brief);
            addComponentItems(pSlot, names, versionsOf(components), briefsOf(components));
        }
    }
}

// The name is the key the cards are grouped by. Each slot type has its own catalogue, except that
// the two output types share one. Without catalogues, or for another type, the name is empty.
QString FirmwareUpgrade::slotCardName(const std::shared_ptr<Model::Slot> &pSlot) const
{
    const Model::ConnectorConfig *pCatalogues = Model::ConnectorConfig::instance();
    if (!pCatalogues)
        return QString();
    const quint16 nModelId = pSlot->getModelId();
    switch (pSlot->getType()) {
    case InputSlot:
        return catalogueName(pCatalogues->inputCards(), nModelId);
    case OutputSlot:
    case OutputSlotB:
        return catalogueName(pCatalogues->outputCards(), nModelId);
    case AuxSlot:
        return catalogueName(pCatalogues->auxCards(), nModelId);
    case ExpansionSlot:
        return catalogueName(pCatalogues->expCards(), nModelId);
    default:
        return QString();
    }
}

// The three lists belong together by index, and names sets the length. If a version or brief is
// missing, value(i) gives an empty string instead of reading past the end.
void FirmwareUpgrade::addComponentItems(QTreeWidgetItem *pParent, const QStringList &names,
    const QStringList &versions, const QStringList &briefs)
{
    for (int i = 0; i < names.size(); ++i) {
        QTreeWidgetItem *pItem = createEntry(names.at(i), Constants::KIND_COMPONENT, Qt::Checked);
        pParent->addChild(pItem);
        addItemWidgets(pItem, versions.value(i), briefs.value(i));
    }
}

// The entry must already be in the tree. Its bar is shown from the start because card and
// component entries are created checked, and a checked entry shows its bar.
void FirmwareUpgrade::addItemWidgets(QTreeWidgetItem *pItem, const QString &version, const QString &brief)
{
    auto *pLabel = new QLabel(labelIndent.arg(version));
    pLabel->setProperty("FirmwareUpgradeLabel", true);
    pLabel->setAlignment(entryAlignment);
    pLabel->setToolTip(labelIndent.arg(brief));
    pUpgradeTree->setItemWidget(pItem, Constants::TREE_VERSION_COLUMN, pLabel);
    auto *pBar = new NProgressBarCtr;
    pUpgradeTree->setItemWidget(pItem, Constants::TREE_PROGRESS_COLUMN, pBar);
    pBar->setShown(true);
}

// Finds the record behind an entry: a card or the main controller has its own, a component uses
// that of its parent. The root and the groups have none and get a default UpDataItem, which
// callers recognise by its pItem. The result is a copy, so changes to it do not reach
// vecUpDataItem.
UpDataItem FirmwareUpgrade::itemForEntry(QTreeWidgetItem *pItem) const
{
    const QString kind = kindOf(pItem);
    QTreeWidgetItem *pEntry = nullptr;
    if (kind == QLatin1String(Constants::KIND_ITEM_ROOT))
        pEntry = pItem;
    else if (kind == QLatin1String(Constants::KIND_COMPONENT))
        pEntry = pItem->parent();
    if (!pEntry)
        return UpDataItem();
    const auto it = std::find_if(vecUpDataItem.cbegin(), vecUpDataItem.cend(),
        [pEntry](const UpDataItem &item) { return item.pItem == pEntry; });
    return it != vecUpDataItem.cend() ? *it : UpDataItem();
}

// Matches the whole tree to the chosen package. The package column is refreshed first, so that it
// also follows a change to no package at all.
void FirmwareUpgrade::applyPackageToTree()
{
    pPackageVersions->showPackageVersions();
    if (chosenPackage->isEmpty()) {
        // The root is disabled with the rest, and slot_itemClicked ignores disabled entries, so
        // nothing can be checked without a package.
        setTopItemsDisabled(true);
        return;
    }
    // Must come before the loop: the loop disables what the package does not cover, and enabling
    // the top entries afterwards would undo that.
    setTopItemsDisabled(false);
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        applyPackageToItem(item.pItem);
        // The main controller has no parent, so only cards lead to a group update.
        QTreeWidgetItem *pParent = item.pItem ? item.pItem->parent() : nullptr;
        if (isKind(pParent, Constants::KIND_GROUP))
            updateGroupState(pParent);
    }
    updateRootState();
}

void FirmwareUpgrade::setTopItemsDisabled(bool bDisabled)
{
    for (int i = 0; i < pUpgradeTree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *pTopItem = pUpgradeTree->topLevelItem(i);
        pTopItem->setDisabled(bDisabled);
        pTopItem->setExpanded(true);
    }
}

void FirmwareUpgrade::applyPackageToItem(QTreeWidgetItem *pItem)
{
    if (!isKind(pItem, Constants::KIND_ITEM_ROOT))
        return;
    const UpDataItem item = itemForEntry(pItem);
    // Without a module for the model id no component can match, so the whole entry is cleared and
    // disabled at once.
    if (!chosenPackage->reader()->containsModule(item.nModelId)) {
        disableItem(pItem);
        return;
    }
    // An earlier package may have had no module for it.
    pItem->setDisabled(false);
    for (int i = 0; i < pItem->childCount(); ++i)
        applyPackageToComponent(pItem->child(i));
    // Set after the components, whose new states it is made from.
    setCheckedWithBar(pItem, stateFromChildren(pItem));
}

// Unlike applyModuleToComponent, which serves clicks, this also sets whether the component can be
// clicked at all. With the label A in the module but not B, A is checked and enabled, while B is
// cleared and disabled; later clicks on B are ignored and the group sync passes it over.
void FirmwareUpgrade::applyPackageToComponent(QTreeWidgetItem *pItem)
{
    if (!isKind(pItem, Constants::KIND_COMPONENT) || !isKind(pItem->parent(), Constants::KIND_ITEM_ROOT))
        return;
    const UpDataModel module = chosenPackage->reader()->getModel(itemForEntry(pItem).nModelId);
    const bool bProvided = module.labels.contains(pItem->text(0));
    pItem->setCheckState(0, bProvided ? Qt::Checked : Qt::Unchecked);
    pItem->setDisabled(!bProvided);
    showItemBar(pItem, bProvided);
}

void FirmwareUpgrade::disableItem(QTreeWidgetItem *pItem)
{
    if (!isKind(pItem, Constants::KIND_ITEM_ROOT))
        return;
    const auto disable = [this](QTreeWidgetItem *pEntry) {
        pEntry->setCheckState(0, Qt::Unchecked);
        pEntry->setDisabled(true);
        showItemBar(pEntry, false);
    };
    disable(pItem);
    // One level is enough, as the entries below a card are its components and have no children of
    // their own.
    for (int i = 0; i < pItem->childCount(); ++i)
        disable(pItem->child(i));
}

// A group whose cards the package covers differently is partial: it stands for no whole-group write.
void FirmwareUpgrade::updateGroupState(QTreeWidgetItem *pGroup)
{
    if (!pGroup || !isKind(pGroup, Constants::KIND_GROUP) || pGroup->childCount() == 0)
        return;
    const Qt::CheckState state = stateFromChildren(pGroup);
    pGroup->setCheckState(0, state);
    // With none of its cards checked the group has nothing to offer, so clicks on it are turned
    // off; setTopItemsDisabled enables it again when the next package is applied.
    if (state == Qt::Unchecked)
        pGroup->setDisabled(true);
}

} // namespace Internal
} // namespace FirmwareCfg

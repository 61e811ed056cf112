#include "firmwareupgrade.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>
#include <firmwarecfg/logic/nfirmwareupdatacontrol.h>

#include "activitynotice.h"
#include "chosenpackage.h"
#include "entrybars.h"
#include "fleetpanel.h"
#include "ndiamondsprogressctr.h"
#include "packagegate.h"
#include "packageversioncolumn.h"
#include "pagetext.h"
#include "rollcallpanel.h"
#include "runstatus.h"
#include "upgradecards.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <firmwarecfg/logic/armupdataprogress.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include <core/icore.h>
#include <device/controlstruct.h>
#include <device/device.h>
#include <device/devicelist.h>
#include <device/objectbrige.h>
#include <device/operationadapter.h>
#include <device/operationinterface.h>
#include <loadprogram/commandconfigrecord.h>
#include <widgets/icon.h>
#include <widgets/pathchooser.h>
#include <widgets/waitingdialog.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

namespace {
// In pixels, and 40 less than the selector's fixed width of 300, so the elided text leaves room
// for the rest of the box.
constexpr int elidedDescriptionWidth = 260;
const Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignCenter;

// The label has no parent until its layout is installed on a widget, and no text until
// retranslate() sets it.
QLabel *createCaption(const char *objectName)
{
    auto *pLabel = new QLabel;
    pLabel->setObjectName(QLatin1String(objectName));
    pLabel->setProperty("StaticLable", true);
    pLabel->setAlignment(captionAlignment);
    return pLabel;
}

QPushButton *createPageButton()
{
    auto *pButton = new QPushButton;
    pButton->setProperty("FirmwareUpgrade", true);
    return pButton;
}

// A negative nSpacing, the default, leaves the gap between items to Qt; 0 or more sets it in
// pixels.
QHBoxLayout *createGroup(const QMargins &margins, int nSpacing = -1)
{
    auto *pLayout = new QHBoxLayout;
    pLayout->setContentsMargins(margins);
    if (nSpacing >= 0)
        pLayout->setSpacing(nSpacing);
    return pLayout;
}

// Given pOwner, the layout is installed on that widget at once, so widgets added to it become the
// owner's children.
QVBoxLayout *createColumn(QWidget *pOwner, const QMargins &margins, int nSpacing)
{
    auto *pLayout = new QVBoxLayout(pOwner);
    pLayout->setContentsMargins(margins);
    pLayout->setSpacing(nSpacing);
    return pLayout;
}

// How the selector shows each device: its description, elided in the middle; where another device
// would show the same text, its address beside it, so that the operator can tell the two apart.
QStringList selectorTexts(const QFontMetrics &metrics, const QList<std::shared_ptr<Model::Device>> &devices)
{
    QStringList descriptions;
    for (const std::shared_ptr<Model::Device> &pDevice : devices)
        descriptions.append(
            metrics.elidedText(pDevice->getDeviceInfo(), Qt::ElideMiddle, elidedDescriptionWidth));
    QStringList texts;
    for (int i = 0; i < devices.size(); ++i) {
        // The comparison uses the elided texts, not the full ones: two long descriptions that
        // differ just in the middle can look the same once shortened, and both then get their
        // address.
        if (descriptions.count(descriptions.at(i)) == 1) {
            texts.append(descriptions.at(i));
            continue;
        }
        const QString address = QStringLiteral(" (%1)").arg(devices.at(i)->getIPAddress());
        // The address keeps its full width and the description gives way: with an address part of
        // 90 pixels, 170 are left for the description. An address part wider than 260 gives 0
        // instead of a negative width.
        const int nWidth = qMax(0, elidedDescriptionWidth - metrics.horizontalAdvance(address));
        texts.append(metrics.elidedText(devices.at(i)->getDeviceInfo(), Qt::ElideMiddle, nWidth) + address);
    }
    return texts;
}

KQ::Load::NLoadprogram *loader()
{
    OperationInterface *pInterface = OperationInterface::instance();
    return pInterface ? pInterface->loadProgramInstance() : nullptr;
}

// The top row: the device selector, the package's path with "Browse", "Advanced setting" and
// "Machine Update".
struct TopRow
{
    QHBoxLayout *pLayout = nullptr;
    QLabel *pDeviceLabel = nullptr;
    QComboBox *pDeviceComboBox = nullptr;
    QLabel *pUpgradeLabel = nullptr;
    KQ::Utils::PathChooser *pPathChooser = nullptr;
    QPushButton *pBrowseButton = nullptr;
    QCheckBox *pAdvanceCheckBox = nullptr;
    QPushButton *pMachineUpdateButton = nullptr;
};

QComboBox *createDeviceSelector(QObject *pDelegateParent)
{
    auto *pComboBox = new QComboBox;
    pComboBox->setItemDelegate(new QStyledItemDelegate(pDelegateParent));
    pComboBox->setMinimumWidth(300);
    pComboBox->setMaximumWidth(300);
    pComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return pComboBox;
}

KQ::Utils::PathChooser *createPathChooser()
{
    auto *pPathChooser = new KQ::Utils::PathChooser;
    QLineEdit *pPathEdit = pPathChooser->lineEdit();
    pPathEdit->setMinimumWidth(200);
    pPathEdit->setMaximumWidth(380);
    pPathEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    pPathEdit->setReadOnly(true);
    if (QAbstractButton *pChooserButton = pPathChooser->buttonAtIndex(0))
        pChooserButton->hide();
    pPathChooser->setExpectedKind(1);
    pPathChooser->setPromptDialogFilter(QStringLiteral("EDID files (*.edid *.bin)"));
    pPathChooser->setPromptDialogTitle(FirmwareUpgrade::tr("Choose Update files file"));
    return pPathChooser;
}

QCheckBox *createAdvanceCheckBox()
{
    auto *pCheckBox = new QCheckBox;
    pCheckBox->setObjectName(QLatin1String(Constants::ADVANCED_CHECK_BOX));
    pCheckBox->setProperty("advancecheck", true);
    // The box stands right of its text.
    pCheckBox->setLayoutDirection(Qt::RightToLeft);
    pCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return pCheckBox;
}

QPushButton *createMachineUpdateButton()
{
    QPushButton *pButton = createPageButton();
    pButton->setObjectName(QLatin1String(Constants::MACHINE_UPDATE_BUTTON));
    pButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The given colour, and a dimmer one while the button is disabled: a fixed colour alone
    // would make a locked button look like a usable one.
    pButton->setStyleSheet(
        QStringLiteral("QPushButton{min-width:100px;max-width:120px;font-size:14px;color:#868686;}"
                       "QPushButton:disabled{color:#4f4f4f;}"));
    return pButton;
}

TopRow createTopRow(QObject *pDelegateParent)
{
    TopRow row;
    row.pLayout = createGroup(QMargins(0, 5, 0, 5), 36);

    QHBoxLayout *pDeviceGroup = createGroup(QMargins(5, 0, 0, 0), 8);
    row.pDeviceLabel = createCaption("DeveiceLabel");
    row.pDeviceComboBox = createDeviceSelector(pDelegateParent);
    pDeviceGroup->addWidget(row.pDeviceLabel);
    pDeviceGroup->addWidget(row.pDeviceComboBox);
    row.pLayout->addLayout(pDeviceGroup);

    QHBoxLayout *pPackageGroup = createGroup(QMargins(), 8);
    row.pUpgradeLabel = createCaption("UpgradeLabel");
    row.pPathChooser = createPathChooser();
    row.pBrowseButton = createPageButton();
    row.pBrowseButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    pPackageGroup->addWidget(row.pUpgradeLabel);
    pPackageGroup->addWidget(row.pPathChooser);
    pPackageGroup->addWidget(row.pBrowseButton);
    row.pLayout->addLayout(pPackageGroup);

    QHBoxLayout *pAdvanceGroup = createGroup(QMargins());
    row.pAdvanceCheckBox = createAdvanceCheckBox();
    pAdvanceGroup->addWidget(row.pAdvanceCheckBox);
    row.pLayout->addLayout(pAdvanceGroup);

    QHBoxLayout *pMachineUpdateGroup = createGroup(QMargins(15, 0, 0, 0));
    row.pMachineUpdateButton = createMachineUpdateButton();
    pMachineUpdateGroup->addWidget(row.pMachineUpdateButton);
    row.pLayout->addLayout(pMachineUpdateGroup);

    row.pLayout->addStretch(1);
    return row;
}

// What the page shows until a device and a package are chosen: a disabled button with the hint.
struct HintArea
{
    QWidget *pWidget = nullptr;
    QToolButton *pButton = nullptr;
};

HintArea createHintArea()
{
    HintArea area;
    area.pWidget = new QWidget;
    auto *pLayout = new QVBoxLayout(area.pWidget);
    pLayout->addStretch(0);
    auto *pButtonRow = new QHBoxLayout;
    area.pButton = new QToolButton;
    area.pButton->setIcon(Zephon::Utils::Icon::fromTheme(QStringLiteral("icon_null_update_2x"), QString()));
    area.pButton->setIconSize(QSize(45, 60));
    area.pButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    area.pButton->setEnabled(false);
    pButtonRow->addWidget(area.pButton, 0, Qt::AlignCenter);
    pLayout->addLayout(pButtonRow);
    pLayout->addStretch(0);
    return area;
}

// The indicator page of the stack: the whole device's progress.
QWidget *createProgressPage(NDiamondsProgressCtr *pDiamondsProgress)
{
    auto *pPage = new QFrame;
    QVBoxLayout *pLayout = createColumn(pPage, QMargins(0, 42, 0, 0), 0);
    pLayout->addStretch(1);
    QHBoxLayout *pRow = createGroup(QMargins(32, 0, 32, 0));
    pRow->addSpacing(0);
    pRow->addStretch(1);
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setMinimumSize(250, 250);
    pRow->addWidget(pDiamondsProgress);
    pRow->addStretch(1);
    pLayout->addLayout(pRow);
    pLayout->addStretch(1);
    return pPage;
}

QTreeWidget *createTree()
{
    auto *pTree = new QTreeWidget;
    pTree->setProperty("FirmwareUpgrade", true);
    pTree->setProperty("isFirTree", true);
    QHeaderView *pHeader = pTree->header();
    pHeader->setFixedHeight(40);
    pHeader->setDefaultAlignment(Qt::AlignCenter);
    pHeader->setSectionResizeMode(QHeaderView::Stretch);
    pHeader->hide();
    pTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTree->setFocusPolicy(Qt::NoFocus);
    pTree->setSelectionMode(QAbstractItemView::NoSelection);
    return pTree;
}

// The tree page of the stack: the upgrade tree above the roll-call and the tree's buttons.
struct TreePage
{
    QWidget *pPage = nullptr;
    QFrame *pTreeFrame = nullptr;
    QTreeWidget *pTree = nullptr;
    RollCallPanel *pRollCallPanel = nullptr;
    QPushButton *pDetectVersionButton = nullptr;
    PackageVersionColumn *pPackageVersions = nullptr;
    QPushButton *pUpdateButton = nullptr;
    QPushButton *pAllUpdateButton = nullptr;
};

TreePage createTreePage(const QVector<UpDataItem> &items, const NUpdataConfig *pPackage)
{
    TreePage page;
    page.pPage = new QFrame;
    QVBoxLayout *pLayout = createColumn(page.pPage, QMargins(0, 15, 0, 15), 32);

    page.pTreeFrame = new QFrame;
    page.pTree = createTree();
    createColumn(page.pTreeFrame, QMargins(), 0)->addWidget(page.pTree);
    pLayout->addWidget(page.pTreeFrame);

    QHBoxLayout *pButtonRow = createGroup(QMargins(), 16);
    page.pRollCallPanel = new RollCallPanel;
    pButtonRow->addWidget(page.pRollCallPanel, 1);
    page.pDetectVersionButton = createPageButton();
    page.pPackageVersions = new PackageVersionColumn(page.pTree, items, pPackage);
    page.pUpdateButton = createPageButton();
    page.pAllUpdateButton = createPageButton();
    for (QPushButton *pButton : {page.pDetectVersionButton, page.pUpdateButton, page.pAllUpdateButton})
        pButton->setStyleSheet(QStringLiteral("min-width: 100"));
    const std::initializer_list<QWidget *> buttons
        = {page.pDetectVersionButton, page.pPackageVersions, page.pUpdateButton, page.pAllUpdateButton};
    for (QWidget *pButton : buttons)
        pButtonRow->addWidget(pButton);
    pLayout->addLayout(pButtonRow);
    return page;
}

// By row: two devices may show the same text.
void connectDeviceSelector(QComboBox *pDeviceComboBox, FirmwareUpgrade *pPage)
{
    QObject::connect(pDeviceComboBox, SIGNAL(currentIndexChanged(int)), pPage, SLOT(slot_DeviceChange()));
}

void connectLoader(FirmwareUpgrade *pPage)
{
    KQ::Load::NLoadprogram *pLoader = loader();
    if (!pLoader)
        return;
    using KQ::Load::NLoadprogram;
    QObject::connect(
        pLoader, &NLoadprogram::signal_upDatePercent, pPage, &FirmwareUpgrade::slot_firmwareUpgradePercent);
    QObject::connect(
        pLoader, &NLoadprogram::signal_upDataResult, pPage, &FirmwareUpgrade::slot_firmwareUpgradeResult);
    QObject::connect(
        pLoader, &NLoadprogram::signal_updateStepChanged, pPage, &FirmwareUpgrade::slot_updateStepChanged);
    QObject::connect(pLoader, &NLoadprogram::signal_updateSpecialPackeCommand, pPage,
        &FirmwareUpgrade::slot_updateSpecialPackeCommand);
    QObject::connect(pLoader, &NLoadprogram::signal_delayEnd, pPage, &FirmwareUpgrade::slot_delayEnd);
    QObject::connect(pLoader, &NLoadprogram::signal_delayBegin, pPage, &FirmwareUpgrade::slot_delayBegin);
}

// The sequencer announces each item of the run and hears when the page is done with it.
void connectSequencer(NFirmwareUpDataControl *pControl, FirmwareUpgrade *pPage)
{
    QObject::connect(pControl, SIGNAL(sig_StartUpData()), pPage, SLOT(slot_StartUpData()));
    QObject::connect(pControl, SIGNAL(sig_FinishUpData()), pPage, SLOT(slot_FinishUpData()));
    QObject::connect(pControl, SIGNAL(sig_SenCurUpDataItem(int, int, int)), pPage,
        SLOT(slot_CurUpDataItem(int, int, int)));
    QObject::connect(pPage, SIGNAL(sig_CurItemUpataFinsh()), pControl, SLOT(slot_CurItemUpataFinsh()));
}
// The device of the run is back: said, and the host told no upgrade is under way.
void showDeviceBack(FirmwareUpgrade *pPage)
{
    Core::ICore::showStatusBarMsg(PageText::tr("update completed!"), Qt::green, 0);
    QObject::disconnect(OperationAdapter::instance(), &OperationAdapter::signal_NotifyCompletedApply, pPage,
        &FirmwareUpgrade::slot_hideThisStateBar);
    OperationAdapter::instance()->setDeviceUpgradeStatus(false);
}

} // namespace

FirmwareUpgrade::FirmwareUpgrade(QWidget *parent)
    : Zephon::Widgets::ICenterWidget(KQ::Utils::Id(Constants::CENTRAL_WIDGET_ID), parent)
    , pUpDataControl(std::make_unique<NFirmwareUpDataControl>())
    , pActivity(new ActivityNotice([this] { return isBusy(); }, this))
    , chosenPackage(std::make_unique<ChosenPackage>())
    , pPackageGate(new PackageGate(this))
    , networkRun(UpgradeClientProxy::instance(), this)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QVBoxLayout *pMainLayout = createColumn(this, QMargins(36, 28, 36, 16), 0);
    const TopRow topRow = createTopRow(this);
    pDeviceLabel = topRow.pDeviceLabel;
    pDeviceComboBox = topRow.pDeviceComboBox;
    pUpgradeLabel = topRow.pUpgradeLabel;
    pPathChooser = topRow.pPathChooser;
    pBrowseButton = topRow.pBrowseButton;
    pAdvanceCheckBox = topRow.pAdvanceCheckBox;
    pMachineUpdateButton = topRow.pMachineUpdateButton;
    pMainLayout->addLayout(topRow.pLayout);

    const HintArea hintArea = createHintArea();
    pHintWidget = hintArea.pWidget;
    pHintButton = hintArea.pButton;
    pMainLayout->addWidget(pHintWidget);

    pDiamondsProgress = new NDiamondsProgressCtr;
    const TreePage treePage = createTreePage(vecUpDataItem, chosenPackage->reader());
    pTreeFrame = treePage.pTreeFrame;
    pUpgradeTree = treePage.pTree;
    pRollCallPanel = treePage.pRollCallPanel;
    pDetectVersionButton = treePage.pDetectVersionButton;
    pPackageVersions = treePage.pPackageVersions;
    pUpdateButton = treePage.pUpdateButton;
    pAllUpdateButton = treePage.pAllUpdateButton;
    pStackedWidget = new QStackedWidget;
    pStackedWidget->addWidget(createProgressPage(pDiamondsProgress));
    pStackedWidget->addWidget(treePage.pPage);
    pStackedWidget->setCurrentIndex(Constants::INDICATOR_PAGE);
    pMainLayout->addWidget(pStackedWidget);
    pFleetPanel = new FleetPanel(networkRun);
    pMainLayout->addWidget(pFleetPanel);

    connectDeviceSelector(pDeviceComboBox, this);
    connect(pUpgradeTree, &QTreeWidget::itemClicked, this, &FirmwareUpgrade::slot_itemClicked);
    connect(pAdvanceCheckBox, &QCheckBox::clicked, this, &FirmwareUpgrade::slot_advanceSettingChecked);
    connect(
        pMachineUpdateButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_machineUpdateButClicked);
    connect(
        pDetectVersionButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_detectVersionButClicked);
    connect(pPackageVersions, &PackageVersionColumn::outdatedChosen, this, &FirmwareUpgrade::checkOutdated);
    connect(pRollCallPanel, &RollCallPanel::retryRequested, this, &FirmwareUpgrade::retryFailedItems);
    connect(pUpdateButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_singleUpdateButClicked);
    connect(pAllUpdateButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_machineUpdateButClicked);
    connect(pBrowseButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_browsingFinished);
    connectLoader(this);
    connect(&networkRun, &NetworkRun::uploadProgress, this, &FirmwareUpgrade::slot_OnUploadProgress);
    connect(&networkRun, &NetworkRun::progressReported, this,
        [this](const ArmUpdataProgress &progress, int nRate) {
            showNetworkRate(*pDiamondsProgress, nRate, progress.result);
            setArmUpgradePercentData(progress);
        });
    connect(&networkRun, &NetworkRun::ended, this, &FirmwareUpgrade::endNetworkRun);
    connect(&networkRun, &NetworkRun::returned, this, [this] { showDeviceBack(this); });
    connect(&networkRun, &NetworkRun::returnMissed, this, [this] { endNetworkRun(networkRun.outcome()); });
    connectSequencer(pUpDataControl.get(), this);
    connect(this, &FirmwareUpgrade::sig_Enable, pFleetPanel, &FleetPanel::setChoiceEnabled);
    connect(pFleetPanel, &FleetPanel::ended, this, [this] {
        if (networkRun.isUnderWay())
            return;
        Core::ICore::showStatusBarMsg(pFleetPanel->summary(), pFleetPanel->failed() ? Qt::red : Qt::green, 0);
        // The page's own run released nothing while the other devices were under way.
        if (!isPageLocked())
            setPageEnable(true);
    });
    connect(&pFleetPanel->run(), &FleetRun::deviceChanged, this, [this](int nIndex) {
        const FleetRun::Device &device = pFleetPanel->run().devices().at(nIndex);
        if (device.outcome != NetworkRun::Outcome::None)
            runConclusion.recorder().fleetDeviceEnded(device.ip, device.outcome, device.reason);
    });
    connect(pFleetPanel, &FleetPanel::retryRequested, this, [this] {
        if (!isPageLocked() && pFleetPanel->retryFailed())
            setPageEnable(false);
    });
    // The host hears whether the page is at work wherever what isBusy() reads changes.
    connect(pActivity, &ActivityNotice::changed, this, &FirmwareUpgrade::busyChanged);
    connect(&networkRun, &NetworkRun::phaseChanged, pActivity, &ActivityNotice::note);
    connect(&pFleetPanel->run(), &FleetRun::phaseChanged, pActivity, &ActivityNotice::note);

    pMachineUpdateButton->setEnabled(false);
    Core::ICore::showNormalStatusBarMsg(QString(), 0);
    pWaitingDialog = new Zephon::Widgets::WaitingDialog(this, {});
    pWaitingDialog->hide();
    FirmwareUpgrade::retranslate();
}

FirmwareUpgrade::~FirmwareUpgrade() = default;

void FirmwareUpgrade::activate()
{
    pActivity->queueTakeUp([this] {
        if (!bUpgrading())
            initDevice();
    });
    if (KQ::Load::NLoadprogram *pLoader = loader())
        connect(pLoader, &KQ::Load::NLoadprogram::signal_ServerState, this,
            &FirmwareUpgrade::slot_ServerState, Qt::UniqueConnection);
}

// The plug-in also calls this at shutdown, when the page may have been left already; the
// disconnect then finds nothing and has no effect.
void FirmwareUpgrade::deactivate()
{
    if (KQ::Load::NLoadprogram *pLoader = loader())
        disconnect(
            pLoader, &KQ::Load::NLoadprogram::signal_ServerState, this, &FirmwareUpgrade::slot_ServerState);
}

void FirmwareUpgrade::retranslate()
{
    pDeviceLabel->setText(tr("Device"));
    pUpgradeLabel->setText(tr("Upgrade files"));
    pBrowseButton->setText(tr("Browse"));
    pAdvanceCheckBox->setText(tr("Advanced setting"));
    pMachineUpdateButton->setText(tr("Machine Update"));
    pDetectVersionButton->setText(tr("Detect Version"));
    pUpdateButton->setText(tr("Update"));
    pAllUpdateButton->setText(tr("All Update"));
    pHintButton->setText(tr("Please select the device and upgrade file"));
    pPackageVersions->retranslate();
    pRollCallPanel->retranslate();
    pFleetPanel->retranslate();
    if (!bUpgrading())
        initDevice();
}

void FirmwareUpgrade::resetPage()
{
    setRunPhase(RunPhase::NoDevice);
    disconnect(pDeviceComboBox, nullptr, this, nullptr);
    disconnect(pPathChooser, nullptr, this, nullptr);
    pDeviceComboBox->clear();
    pStackedWidget->setCurrentIndex(Constants::INDICATOR_PAGE);
    pMachineUpdateButton->show();
    pMachineUpdateButton->setEnabled(false);
    pUpgradeTree->clear();
    // The entries went with the tree.
    pRootItem = nullptr;
    vecUpDataItem.clear();
    pAdvanceCheckBox->setChecked(false);
    pAdvanceCheckBox->setEnabled(false);
    pPathChooser->setPath(QString());
    chosenPackage->clear();
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setArcValue(0);
    showUpgradeArea(false);
}

// The update buttons are usable just while the stacked widget is shown in place of the hint. The
// hint is the starting point here, and bEnable swaps the two.
void FirmwareUpgrade::showUpgradeArea(bool bEnable)
{
    pMachineUpdateButton->setEnabled(bEnable);
    pUpdateButton->setEnabled(bEnable);
    pAllUpdateButton->setEnabled(bEnable);
    pHintWidget->show();
    pStackedWidget->hide();
    if (bEnable) {
        pHintWidget->hide();
        pStackedWidget->show();
    }
}

void FirmwareUpgrade::initDevice()
{
    if (!pDeviceComboBox)
        return;
    resetPage();
    Model::DeviceList *pDeviceList = Model::DeviceList::instance();
    if (!pDeviceList) {
        qCCritical(lcFirmwareCfg) << "DeviceList::instance() is nullptr!!!";
        return;
    }

    // Parented to the selector, so that the next setModel() deletes this one.
    auto *pModel = new QStandardItemModel(pDeviceComboBox);
    const QFontMetrics metrics(pDeviceComboBox->font());
    const QList<std::shared_ptr<Model::Device>> devices = pDeviceList->getDevices();
    const QStringList texts = selectorTexts(metrics, devices);
    for (int i = 0; i < devices.size(); ++i) {
        const std::shared_ptr<Model::Device> &pDevice = devices.at(i);
        const QString description = pDevice->getDeviceInfo();
        auto *pItem = new QStandardItem(texts.at(i));
        pItem->setToolTip(description);
        pItem->setData(QStringList {description, pDevice->getIPAddress(), pDevice->getSN()},
            Constants::DEVICE_INFO_ROLE);
        pModel->appendRow(pItem);
    }
    pDeviceComboBox->setModel(pModel);

    const Model::object_brige *pBridge = Model::object_brige::instance();
    const std::shared_ptr<Model::Device> pActive = pBridge ? pBridge->activeDevice() : nullptr;
    if (pActive) {
        // The row of the active device itself, by address and serial number: its text may be another's.
        const auto active = std::find_if(devices.cbegin(), devices.cend(), [&pActive](const auto &pDevice) {
            return pDevice->getIPAddress() == pActive->getIPAddress() && pDevice->getSN() == pActive->getSN();
        });
        pDeviceComboBox->setCurrentIndex(active != devices.cend() ? int(active - devices.cbegin()) : -1);
        pDeviceComboBox->setToolTip(pActive->getDeviceInfo());
    }
    // Only now: selecting the active device's row is not an operator's change, and the device is
    // resolved, with its tree built, once below.
    connectDeviceSelector(pDeviceComboBox, this);
    if (pActive)
        slot_DeviceChange();
}

void FirmwareUpgrade::initDevicePramer()
{
    QAbstractButton *pBrowerButton = pPathChooser->buttonAtIndex(0);
    qCDebug(lcFirmwareCfg) << "pBrowerButton is " << pBrowerButton;
    if (!pBrowerButton) {
        qCDebug(lcFirmwareCfg) << "pBrowerButton is NULL";
        return;
    }
    pBrowerButton->setEnabled(false);

    const QStringList parameter
        = pDeviceComboBox->itemData(pDeviceComboBox->currentIndex(), Constants::DEVICE_INFO_ROLE)
              .toStringList();
    if (parameter.isEmpty()) {
        qCCritical(lcFirmwareCfg) << "parameter is empty!!!";
        return;
    }
    pDeviceComboBox->setToolTip(parameter.first());
    if (parameter.size() != 3) {
        qCWarning(lcFirmwareCfg) << "[FirmwareUpgrade] device save info (SN + Ip) error";
        return;
    }

    Model::DeviceList *pDeviceList = Model::DeviceList::instance();
    currentDevice = pDeviceList ? pDeviceList->findDevice(parameter.at(1), parameter.at(2)) : nullptr;
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return;
    pBrowerButton->setEnabled(true);
    // An offline device has reported nothing: its entries say "Unknown", never another device's versions.
    deviceFirmwareVersion
        = pDevice->getDeviceOnlineFlag() ? pDevice->firmwareVersion() : Model::s_FirmwareVersion();
    buildUpgradeTree(pDevice);
    setRunPhase(RunPhase::Ready);
    pAdvanceCheckBox->setEnabled(true);
    if (!chosenPackage->keepFor(ChosenPackage::isNetworkDevice(*pDevice), pDevice->getIPAddress())) {
        pPathChooser->setPath(QString());
        showUpgradeArea(false);
        slot_advanceSettingChecked(pAdvanceCheckBox->isChecked());
    }
    checkAllItems();
    applyPackageToTree();
    if (!isPageLocked())
        pFleetPanel->offerPeersOf(pDevice);
}

void FirmwareUpgrade::slot_DeviceChange()
{
    // Stops the call that the constructor causes through retranslate(), when the page has not been
    // shown yet. The plug-in raises the page before it activates it, so the queued initDevice()
    // gets past this test.
    if (isHidden())
        return;
    initDevicePramer();
}

void FirmwareUpgrade::slot_advanceSettingChecked(bool bCheck)
{
    if (!bDeviceReady()) {
        pAdvanceCheckBox->setChecked(false);
        return;
    }
    if (bCheck) {
        pMachineUpdateButton->hide();
        pStackedWidget->show();
        pHintWidget->hide();
        pStackedWidget->setCurrentIndex(Constants::TREE_PAGE);
        if (chosenPackage->isEmpty())
            setTopItemsDisabled(true);
        return;
    }
    pMachineUpdateButton->show();
    pStackedWidget->setCurrentIndex(Constants::INDICATOR_PAGE);
    if (chosenPackage->isEmpty()) {
        pStackedWidget->hide();
        pHintWidget->show();
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void FirmwareUpgrade::slot_hideThisStateBar(ControlStruct::ST_OperationRes result)
{
    if (result.nCode == ControlStruct::DeviceBackAfterUpgrade)
        showDeviceBack(this);
}

void FirmwareUpgrade::slot_UpData(int nShow)
{
    if (!pWaitingDialog)
        return;
    // The empty text hides the label, so the panel shows its indicator alone. An nShow of 0 hides
    // the panel again below; other values leave it shown.
    pWaitingDialog->showWaitingDialog(QString(), 0);
    qCDebug(lcFirmwareCfg) << Q_FUNC_INFO;
    if (nShow == 0)
        pWaitingDialog->hideWaitingDialog();
}

} // namespace Internal
} // namespace FirmwareCfg

// Compiled here, where the types of the page's slots are complete; the header only names them.
// NOLINTNEXTLINE(bugprone-suspicious-include): the page's meta-object, generated by moc
#include "moc_firmwareupgrade.cpp"

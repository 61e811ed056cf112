#include "firmwareupgrade.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>
#include <firmwarecfg/logic/nfirmwareupdatacontrol.h>

#include "activitynotice.h"
#include "entrybars.h"
#include "fleetpanel.h"
#include "ndiamondsprogressctr.h"
#include "packagegate.h"
#include "packageversioncolumn.h"
#include "rollcallpanel.h"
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
constexpr int elidedDescriptionWidth = 260;
const Qt::Alignment captionAlignment = Qt::AlignLeft | Qt::AlignCenter;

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

QHBoxLayout *createGroup(const QMargins &margins, int nSpacing = -1)
{
    auto *pLayout = new QHBoxLayout;
    pLayout->setContentsMargins(margins);
    if (nSpacing >= 0)
        pLayout->setSpacing(nSpacing);
    return pLayout;
}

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
        if (descriptions.count(descriptions.at(i)) == 1) {
            texts.append(descriptions.at(i));
            continue;
        }
        const QString address = QStringLiteral(" (%1)").arg(devices.at(i)->getIPAddress());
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
} // namespace

FirmwareUpgrade::FirmwareUpgrade(QWidget *parent)
    : Zephon::Widgets::ICenterWidget(KQ::Utils::Id(Constants::CENTRAL_WIDGET_ID), parent)
    , pActivity(new ActivityNotice([this] { return isBusy(); }, this))
    , pUpdataConfig(new NUpdataConfig(this))
    , pPackageGate(new PackageGate(this))
    , networkRun(UpgradeClientProxy::instance(), this)
{
    buildWidgetTree();
    createConnections();
    Core::ICore::showNormalStatusBarMsg(QString(), 0);
    pWaitingDialog = new Zephon::Widgets::WaitingDialog(this, {});
    pWaitingDialog->hide();
    FirmwareUpgrade::retranslate();
}

FirmwareUpgrade::~FirmwareUpgrade() = default;

void FirmwareUpgrade::buildWidgetTree()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QVBoxLayout *pMainLayout = createColumn(this, QMargins(36, 28, 36, 16), 0);
    pMainLayout->addLayout(createTopRow());
    pMainLayout->addWidget(createHintWidget());

    pStackedWidget = new QStackedWidget;
    pStackedWidget->addWidget(createProgressPage());
    pStackedWidget->addWidget(createTreePage());
    pStackedWidget->setCurrentIndex(Constants::INDICATOR_PAGE);
    pMainLayout->addWidget(pStackedWidget);
    pMainLayout->addWidget(createFleetArea());
}

QLayout *FirmwareUpgrade::createTopRow()
{
    QHBoxLayout *pTopRow = createGroup(QMargins(0, 5, 0, 5), 36);

    QHBoxLayout *pDeviceGroup = createGroup(QMargins(5, 0, 0, 0), 8);
    pDeviceLabel = createCaption("DeveiceLabel");
    pDeviceComboBox = new QComboBox;
    pDeviceComboBox->setItemDelegate(new QStyledItemDelegate(this));
    pDeviceComboBox->setMinimumWidth(300);
    pDeviceComboBox->setMaximumWidth(300);
    pDeviceComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    pDeviceGroup->addWidget(pDeviceLabel);
    pDeviceGroup->addWidget(pDeviceComboBox);
    pTopRow->addLayout(pDeviceGroup);

    QHBoxLayout *pPackageGroup = createGroup(QMargins(), 8);
    pUpgradeLabel = createCaption("UpgradeLabel");
    pPathChooser = new KQ::Utils::PathChooser;
    QLineEdit *pPathEdit = pPathChooser->lineEdit();
    pPathEdit->setMinimumWidth(200);
    pPathEdit->setMaximumWidth(380);
    pPathEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    pPathEdit->setReadOnly(true);
    if (QAbstractButton *pChooserButton = pPathChooser->buttonAtIndex(0))
        pChooserButton->hide();
    pPathChooser->setExpectedKind(1);
    pPathChooser->setPromptDialogFilter(QStringLiteral("EDID files (*.edid *.bin)"));
    pPathChooser->setPromptDialogTitle(tr("Choose Update files file"));
    pBrowseButton = createPageButton();
    pBrowseButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    pPackageGroup->addWidget(pUpgradeLabel);
    pPackageGroup->addWidget(pPathChooser);
    pPackageGroup->addWidget(pBrowseButton);
    pTopRow->addLayout(pPackageGroup);

    QHBoxLayout *pAdvanceGroup = createGroup(QMargins());
    pAdvanceCheckBox = new QCheckBox;
    pAdvanceCheckBox->setObjectName(QLatin1String(Constants::ADVANCED_CHECK_BOX));
    pAdvanceCheckBox->setProperty("advancecheck", true);
    // The box stands right of its text.
    pAdvanceCheckBox->setLayoutDirection(Qt::RightToLeft);
    pAdvanceCheckBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    pAdvanceGroup->addWidget(pAdvanceCheckBox);
    pTopRow->addLayout(pAdvanceGroup);

    QHBoxLayout *pMachineUpdateGroup = createGroup(QMargins(15, 0, 0, 0));
    pMachineUpdateButton = createPageButton();
    pMachineUpdateButton->setObjectName(QLatin1String(Constants::MACHINE_UPDATE_BUTTON));
    pMachineUpdateButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The given colour, and a dimmer one while the button is disabled: a fixed colour alone
    // would make a locked button look like a usable one.
    pMachineUpdateButton->setStyleSheet(
        QStringLiteral("QPushButton{min-width:100px;max-width:120px;font-size:14px;color:#868686;}"
                       "QPushButton:disabled{color:#4f4f4f;}"));
    pMachineUpdateGroup->addWidget(pMachineUpdateButton);
    pTopRow->addLayout(pMachineUpdateGroup);

    pTopRow->addStretch(1);
    return pTopRow;
}

QWidget *FirmwareUpgrade::createHintWidget()
{
    pHintWidget = new QWidget;
    auto *pLayout = new QVBoxLayout(pHintWidget);
    pLayout->addStretch(0);
    auto *pButtonRow = new QHBoxLayout;
    pHintButton = new QToolButton;
    pHintButton->setIcon(Zephon::Utils::Icon::fromTheme(QStringLiteral("icon_null_update_2x"), QString()));
    pHintButton->setIconSize(QSize(45, 60));
    pHintButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    pHintButton->setEnabled(false);
    pButtonRow->addWidget(pHintButton, 0, Qt::AlignCenter);
    pLayout->addLayout(pButtonRow);
    pLayout->addStretch(0);
    return pHintWidget;
}

QWidget *FirmwareUpgrade::createProgressPage()
{
    auto *pPage = new QFrame;
    QVBoxLayout *pLayout = createColumn(pPage, QMargins(0, 42, 0, 0), 0);
    pLayout->addStretch(1);
    QHBoxLayout *pRow = createGroup(QMargins(32, 0, 32, 0));
    pRow->addSpacing(0);
    pRow->addStretch(1);
    pDiamondsProgress = new NDiamondsProgressCtr;
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setMinimumSize(250, 250);
    pRow->addWidget(pDiamondsProgress);
    pRow->addStretch(1);
    pLayout->addLayout(pRow);
    pLayout->addStretch(1);
    return pPage;
}

QWidget *FirmwareUpgrade::createTreePage()
{
    auto *pPage = new QFrame;
    QVBoxLayout *pLayout = createColumn(pPage, QMargins(0, 15, 0, 15), 32);

    pTreeFrame = new QFrame;
    createTree();
    createColumn(pTreeFrame, QMargins(), 0)->addWidget(pUpgradeTree);
    pLayout->addWidget(pTreeFrame);

    QHBoxLayout *pButtonRow = createGroup(QMargins(), 16);
    pRollCallPanel = new RollCallPanel;
    pButtonRow->addWidget(pRollCallPanel, 1);
    pDetectVersionButton = createPageButton();
    pPackageVersions = new PackageVersionColumn(pUpgradeTree, vecUpDataItem, pUpdataConfig);
    pUpdateButton = createPageButton();
    pAllUpdateButton = createPageButton();
    for (QPushButton *pButton : {pDetectVersionButton, pUpdateButton, pAllUpdateButton})
        pButton->setStyleSheet(QStringLiteral("min-width: 100"));
    const std::initializer_list<QWidget *> buttons
        = {pDetectVersionButton, pPackageVersions, pUpdateButton, pAllUpdateButton};
    for (QWidget *pButton : buttons)
        pButtonRow->addWidget(pButton);
    pLayout->addLayout(pButtonRow);
    return pPage;
}

void FirmwareUpgrade::createTree()
{
    pUpgradeTree = new QTreeWidget(this);
    pUpgradeTree->setProperty("FirmwareUpgrade", true);
    pUpgradeTree->setProperty("isFirTree", true);
    QHeaderView *pHeader = pUpgradeTree->header();
    pHeader->setFixedHeight(40);
    pHeader->setDefaultAlignment(Qt::AlignCenter);
    pHeader->setSectionResizeMode(QHeaderView::Stretch);
    pHeader->hide();
    pUpgradeTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pUpgradeTree->setFocusPolicy(Qt::NoFocus);
    pUpgradeTree->setSelectionMode(QAbstractItemView::NoSelection);
}

void FirmwareUpgrade::createConnections()
{
    connectDeviceSelector();
    connect(pUpgradeTree, &QTreeWidget::itemClicked, this, &FirmwareUpgrade::slot_itemClicked);
    connect(pAdvanceCheckBox, &QCheckBox::clicked, this, &FirmwareUpgrade::slot_advanceSettingChecked);
    connect(
        pMachineUpdateButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_machineUpdateButClicked);
    connect(
        pDetectVersionButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_detectVersionButClicked);
    connect(pPackageVersions, &PackageVersionColumn::outdatedChosen, this, &FirmwareUpgrade::checkOutdated);
    connect(
        pRollCallPanel, &RollCallPanel::retryRequested, this, &FirmwareUpgrade::slot_retryFailedButClicked);
    connect(pUpdateButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_singleUpdateButClicked);
    connect(pAllUpdateButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_machineUpdateButClicked);
    connect(pBrowseButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_browsingFinished);
    connectLoader();
    connectNetworkRun();
    createUpDataControl();
    connectActivity();

    pBrowseButton->setEnabled(true);
    pMachineUpdateButton->setEnabled(false);
    pDetectVersionButton->setEnabled(true);
    pUpdateButton->setEnabled(true);
    pAllUpdateButton->setEnabled(true);
}

void FirmwareUpgrade::connectDeviceSelector()
{
    // By row: two devices may show the same text.
    connect(pDeviceComboBox, SIGNAL(currentIndexChanged(int)), this, SLOT(slot_DeviceChange()));
}

void FirmwareUpgrade::connectLoader()
{
    KQ::Load::NLoadprogram *pLoader = loader();
    if (!pLoader)
        return;
    using KQ::Load::NLoadprogram;
    connect(
        pLoader, &NLoadprogram::signal_upDatePercent, this, &FirmwareUpgrade::slot_firmwareUpgradePercent);
    connect(pLoader, &NLoadprogram::signal_upDataResult, this, &FirmwareUpgrade::slot_firmwareUpgradeResult);
    connect(pLoader, &NLoadprogram::signal_updateStepChanged, this, &FirmwareUpgrade::slot_updateStepChanged);
    connect(pLoader, &NLoadprogram::signal_updateSpecialPackeCommand, this,
        &FirmwareUpgrade::slot_updateSpecialPackeCommand);
    connect(pLoader, &NLoadprogram::signal_delayEnd, this, &FirmwareUpgrade::slot_delayEnd);
    connect(pLoader, &NLoadprogram::signal_delayBegin, this, &FirmwareUpgrade::slot_delayBegin);
}

void FirmwareUpgrade::createUpDataControl()
{
    if (pUpDataControl)
        return;
    pUpDataControl = std::make_unique<NFirmwareUpDataControl>();
    NFirmwareUpDataControl *pControl = pUpDataControl.get();
    connect(pControl, SIGNAL(sig_StartUpData()), this, SLOT(slot_StartUpData()));
    connect(pControl, SIGNAL(sig_FinishUpData()), this, SLOT(slot_FinishUpData()));
    connect(
        pControl, SIGNAL(sig_SenCurUpDataItem(int, int, int)), this, SLOT(slot_CurUpDataItem(int, int, int)));
    connect(this, SIGNAL(sig_CurItemUpataFinsh()), pControl, SLOT(slot_CurItemUpataFinsh()));
}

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
    listUpDataModel.clear();
    pDiamondsProgress->setValue(0);
    pDiamondsProgress->setArcValue(0);
    showUpgradeArea(false);
}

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
    connectDeviceSelector();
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
    keepPackageFor(*pDevice);
    checkAllItems();
    applyPackageToTree();
    if (!isPageLocked())
        pFleetPanel->offerPeersOf(pDevice);
}

// A package is read for one transfer path: it stays for the next device of that path, whose address
// the HTTP client then takes, and goes for a device of the other path, so that a folder is never sent
// over the network, nor an image uploaded to a device the page does not show.
void FirmwareUpgrade::keepPackageFor(const Model::Device &device)
{
    const bool bNetworkDevice = device.deviceConfig().upgradeMode == 1;
    if (listUpDataModel.isEmpty() || bNetworkDevice == bNetworkUpgrade) {
        if (bNetworkUpgrade)
            UpgradeClientProxy::instance()->setDeviceIp(device.getIPAddress());
        return;
    }
    qCDebug(lcFirmwareCfg) << "the package was chosen for a device of the other upgrade path; it is dropped";
    listUpDataModel.clear();
    pPathChooser->setPath(QString());
    bNetworkUpgrade = bNetworkDevice;
    showUpgradeArea(false);
    slot_advanceSettingChecked(pAdvanceCheckBox->isChecked());
}

void FirmwareUpgrade::slot_DeviceChange()
{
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
        if (listUpDataModel.isEmpty())
            setTopItemsDisabled(true);
        return;
    }
    pMachineUpdateButton->show();
    pStackedWidget->setCurrentIndex(Constants::INDICATOR_PAGE);
    if (listUpDataModel.isEmpty()) {
        pStackedWidget->hide();
        pHintWidget->show();
    }
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void FirmwareUpgrade::slot_hideThisStateBar(ControlStruct::ST_OperationRes result)
{
    if (result.nCode == ControlStruct::DeviceBackAfterUpgrade)
        showDeviceBack();
}

void FirmwareUpgrade::slot_UpData(int nShow)
{
    if (!pWaitingDialog)
        return;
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

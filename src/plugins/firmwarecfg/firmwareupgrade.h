#pragma once

#include <firmwarecfg/logic/networkrun.h>
#include <firmwarecfg/logic/updataitem.h>
#include <firmwarecfg/logic/versiontexts.h>

#include "loaderrunview.h"
#include "runconclusion.h"
#include "slotlistquery.h"

#include <device/firmwareversion.h>
#include <loadprogram/ncdefine.h>
#include <widgets/icenterwidget.h>

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QMap>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class PackageBase;

namespace KQ {
namespace Utils {
class PathChooser;
} // namespace Utils
} // namespace KQ

namespace ControlStruct {
struct ST_AdapterSetting;
struct ST_OperationRes;
} // namespace ControlStruct

namespace KQ {
namespace NLoad {
struct COMMANDCONFIG;
using ST_COMMANDCONFIG = COMMANDCONFIG;
} // namespace NLoad
} // namespace KQ

namespace Model {
class Device;
class Slot;
} // namespace Model

namespace Zephon {
namespace Widgets {
class WaitingDialog;
} // namespace Widgets
} // namespace Zephon

namespace FirmwareCfg {
namespace Internal {

class ActivityNotice;
class ArmUpdataProgress;
class ChosenPackage;
class FleetPanel;
class NFirmwareUpDataControl;
class NDiamondsProgressCtr;
class NProgressBarCtr;
class PackageGate;
class PackageVersionColumn;
struct OutdatedChoice;
struct UpDataModel;
struct stSlot;
class RollCallPanel;
class UpgradePlan;
struct stInputCard;
struct stOutputCard;

// The firmware page: the operator picks one of the host's devices and a package for it, and
// upgrades the whole device or the parts checked in the upgrade tree.
class FirmwareUpgrade : public Zephon::Widgets::ICenterWidget
{
    Q_OBJECT
    // For the host: the last upgrade the operator confirmed did not upgrade the device, because
    // the page refused to start it or the run failed (firmwareupgrade_run.cpp).
    Q_PROPERTY(bool upgradeFailed READ upgradeFailed)
    // For the host: what the check of the chosen package found ("whole", "damaged", "unchecked"),
    // the files it found damaged and who signed it (firmwareupgrade_integrity.cpp).
    Q_PROPERTY(QString packageIntegrity READ packageIntegrityName)
    Q_PROPERTY(QStringList packageDamaged READ packageDamaged)
    Q_PROPERTY(QString packageSignedBy READ packageSignedBy)
    // For the host: the roll-call of the last loader run (firmwareupgrade_rollcall.cpp).
    Q_PROPERTY(QJsonArray rollCall READ rollCallRecord)
    // For the host: the page is at work until it has taken up its device, while a run holds it
    // and while a network device it upgraded restarts (firmwareupgrade_activity.cpp).
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    explicit FirmwareUpgrade(QWidget *parent = nullptr);
    ~FirmwareUpgrade() override;

    void activate() override;
    void deactivate() override;
    void retranslate() override;

    bool upgradeFailed() const;
    QString packageIntegrityName() const;
    QStringList packageDamaged() const;
    QString packageSignedBy() const;
    QJsonArray rollCallRecord() const;
    bool isBusy() const;
    // The run state, as the host and the tests see it (firmwareupgrade_run.cpp).
    bool bDeviceReady() const { return runPhase != RunPhase::NoDevice; }
    // A run of the page's device holds the page: from the confirmation until the run has ended.
    bool bUpgrading() const
    {
        return runPhase == RunPhase::Starting || runPhase == RunPhase::LoaderRunning
            || runPhase == RunPhase::NetworkRunning;
    }
    bool bRunActive() const { return isLoaderRunning() || runPhase == RunPhase::NetworkRunning; }
    bool bRunSucceeded() const { return runPhase != RunPhase::NotUpgraded; }
    bool bDeviceRestarting() const
    {
        return isLoaderRunning() && loaderRunView.run().phase() == LoaderRun::Phase::Restarting;
    }
    // The accounting of the loader run under way, or of the last one.
    const LoaderRun &loaderRun() const { return loaderRunView.run(); }
    // Reads the device's slot list and warns about the cards that are not online; after a
    // successful loader run, or whenever the host asks (firmwareupgrade_slotcheck.cpp).
    void slotUpgradeCheck();

signals:
    void sig_CurItemUpataFinsh();
    void sig_Enable(bool bParamer);
    void busyChanged(bool bBusy);

public slots:
    // firmwareupgrade.cpp
    void slot_DeviceChange();
    void slot_hideThisStateBar(ControlStruct::ST_OperationRes result);
    void slot_advanceSettingChecked(bool bCheck);
    // firmwareupgrade_selection.cpp
    void slot_itemClicked(QTreeWidgetItem *item, int column);
    // firmwareupgrade_run.cpp
    void slot_machineUpdateButClicked();
    void slot_singleUpdateButClicked();
    // firmwareupgrade_versions.cpp
    void slot_detectVersionButClicked();
    // firmwareupgrade_package.cpp
    void slot_browsingFinished();
    // firmwareupgrade_progress.cpp
    void slot_StartUpData();
    void slot_CurUpDataItem(int stUpDataItem, int nType, int nPos);
    void slot_FinishUpData();
    void slot_firmwareUpgradePercent(KQ::NCDEFINE::ST_DATAPROCESS dataProcess);
    void slot_firmwareUpgradeResult(bool res);
    void slot_updateStepChanged(KQ::NLoad::ST_COMMANDCONFIG cfg);
    void slot_updateSpecialPackeCommand(KQ::NLoad::ST_COMMANDCONFIG cfg);
    void slot_delayBegin(int nWaitTime);
    void slot_delayEnd();
    void slot_ServerState(bool bStatus);
    // firmwareupgrade_slotcheck.cpp
    void slot_CompletedRequestPacket(void *sender, PackageBase *packet);
    // firmwareupgrade_network.cpp
    int checkArmUpdateFinishStatus(FirmwareCfg::Internal::ArmUpdataProgress uPdataSrcData);
    int checkAramUpdateResult(FirmwareCfg::Internal::ArmUpdataProgress uPdataSrcData);
    void slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);

private slots:
    // Nothing in the plug-in connects it: the host may show (1) or flash (0) the page's waiting
    // dialog through the meta-object.
    void slot_UpData(int nShow);

private:
    // Construction, widget tree, device selector: firmwareupgrade.cpp
    void initDevice();
    void initDevicePramer();
    void resetPage();
    void showUpgradeArea(bool bEnable);

    // Upgrade tree: firmwareupgrade_tree.cpp
    void buildUpgradeTree(const std::shared_ptr<Model::Device> &pDevice);
    void addMainControllerItem(const std::shared_ptr<Model::Device> &pDevice);
    void collectCards(const std::shared_ptr<Model::Device> &pDevice);
    template<class Card>
    void addCardGroups(const std::shared_ptr<Model::Device> &pDevice, const QMap<QString, QList<Card>> &cards,
        Qt::CheckState groupState);
    QString slotCardName(const std::shared_ptr<Model::Slot> &pSlot) const;
    void addComponentItems(QTreeWidgetItem *pParent, const QStringList &names, const QStringList &versions,
        const QStringList &briefs);
    void addItemWidgets(QTreeWidgetItem *pItem, const QString &version, const QString &brief);
    UpDataItem itemForEntry(QTreeWidgetItem *pItem) const;
    void applyPackageToTree();
    void applyPackageToItem(QTreeWidgetItem *pItem);
    void applyPackageToComponent(QTreeWidgetItem *pItem);
    void updateGroupState(QTreeWidgetItem *pGroup);
    void disableItem(QTreeWidgetItem *pItem);
    void setTopItemsDisabled(bool bDisabled);

    // Version display: firmwareupgrade_versions.cpp
    void setItemVersionText(QTreeWidgetItem *pItem, const QString &version, const QString &brief);
    // False, with the host's error text, when the device did not give its versions; false without
    // a text when there is no device.
    bool readDeviceVersions(QString *pError);
    void refreshVersions();
    void setMainCtrlVir(QTreeWidgetItem *pItem);
    Model::s_InputCardVersion findInputCardVersion(int nModelId, int nPos, VersionTexts::Match match) const;
    Model::s_OutputCardVersion findOutputCardVersion(int nModelId, int nPos, VersionTexts::Match match) const;

    // Item selection: firmwareupgrade_selection.cpp
    void checkAllItems();
    void updateRootState();
    void propagateDown(QTreeWidgetItem *pItem);
    void propagateUp(QTreeWidgetItem *pItem);
    void applyPackageOnCheck(QTreeWidgetItem *pItem);
    void applyModuleToComponent(QTreeWidgetItem *pItem, const UpDataModel &module);
    void uncheckItem(QTreeWidgetItem *pItem);
    bool isComponentOfCheckedGroup(QTreeWidgetItem *pItem) const;
    void syncComponentInGroup(QTreeWidgetItem *pItem);
    void syncComponentInSlot(QTreeWidgetItem *pSlot, QTreeWidgetItem *pComponent);
    bool checkGroupConsistency(QTreeWidgetItem *pItem);
    QStringList checkedComponentNames(QTreeWidgetItem *pSlot) const;
    bool anyTopItemChecked() const;
    void showItemBar(QTreeWidgetItem *pItem, bool bVisible);
    void resetItemBars(QTreeWidgetItem *pItem);
    void markItemError(QTreeWidgetItem *pItem, const QString &text);
    void markItemSucceeded(QTreeWidgetItem *pItem);
    // Checks what "Select outdated" chose, slot by slot, as the operator's clicks would.
    void checkOutdated(const QVector<OutdatedChoice> &choices);

    // Slot list query and upgrade verification: firmwareupgrade_slotcheck.cpp
    void sendDeviceDataRequest(const ControlStruct::ST_AdapterSetting &setting);
    int analysisDeviceRequetJson(std::string json, std::vector<stSlot> &vecSlot);
    QString slotDisplayName(quint16 nModelId, int nSlot, bool bMvr) const;

    // Upgrade run: firmwareupgrade_run.cpp
    // Which run holds the page, or which idle state it is in; each run keeps its own phase. Only
    // setRunPhase changes it, and it locks the page and the host while a run holds them and
    // releases them when the run has ended.
    enum class RunPhase {
        NoDevice, // no device resolved: nothing can be browsed for or run
        Ready, // a device is resolved; no upgrade was confirmed on it since
        Upgraded, // idle: the last confirmed upgrade upgraded the device
        NotUpgraded, // idle: the last confirmed upgrade was refused before it began, or failed
        Starting, // confirmed: the page checks the link and builds the run list
        LoaderRunning, // the loader run holds the page (LoaderRun::phase())
        NetworkRunning, // the network run holds the page (NetworkRun::phase())
    };
    enum class RunScope { WholeDevice, CheckedItems };
    void setRunPhase(RunPhase phase);
    bool isLoaderRunning() const;
    // A run of the page's device holds it, or other devices of the run are still under way.
    bool isPageLocked() const;
    void startRun(RunScope scope);
    bool confirmUpgrade(const UpgradePlan &plan);
    void setPageEnable(bool enable);
    void setDeviceUpgradeStatus(bool bStatus);
    QList<KQ::NCDEFINE::enum_ProgramType> checkedProgramTypes(QTreeWidgetItem *pEntry) const;
    void markWholeGroupItems();
    QList<UpDataItem> buildRunList(RunScope scope, const QString &device);
    void startLoaderRun(const QList<UpDataItem> &runList);
    void startNetworkRun(const QList<UpDataItem> &runList, int nDeviceId);
    void upDataItem(UpDataItem item);

    // The roll-call after a loader run: firmwareupgrade_rollcall.cpp
    void concludeLoaderRun(const QList<int> &notBack, bool bChecked);
    // "Retry failed": what failed or never ran goes again, on the parts it was checked on.
    void retryFailedItems();

    // Progress accounting and loader events: firmwareupgrade_progress.cpp
    RunFileSizes getUpgradeTotalProgressValue(QList<UpDataItem> UpDataItemList);
    UpDataItem findItem(int nModelId, int nItemType, int nPos) const;
    void upDataStack(KQ::NCDEFINE::st_updataProcess record);
    void prepareItemBars(const UpDataItem &item);
    void prepareItemBar(QTreeWidgetItem *pEntry);
    void showProgressStatus(const KQ::NCDEFINE::st_updataProcess &record);
    void showItemPercent(QTreeWidgetItem *pEntry, const KQ::NCDEFINE::st_updataProcess &record);
    void showGroupResult(QTreeWidgetItem *pEntry, bool bOk);
    void showItemResult(bool bOk);
    void endLoaderRun(bool bSucceeded);
    void showRunResult();
    static QString programTypeName(int nProgramType);

    // Network path: firmwareupgrade_network.cpp
    QByteArray buildArmRequest(QList<UpDataItem> runList, int nDeviceId);
    void startNetworkUpgrade(QByteArray request);
    int sectionCode(KQ::NCDEFINE::enum_ProgramType type);
    void setArmUpgradePercentData(const ArmUpdataProgress &progress);
    // The run's outcome decides: at its end, or when its device did not come back after it.
    void endNetworkRun(NetworkRun::Outcome outcome);
    void finishNetworkRun(const ArmUpdataProgress &progress);

    QLabel *pDeviceLabel = nullptr;
    QComboBox *pDeviceComboBox = nullptr;
    QLabel *pUpgradeLabel = nullptr;
    KQ::Utils::PathChooser *pPathChooser = nullptr;
    QPushButton *pBrowseButton = nullptr;
    QCheckBox *pAdvanceCheckBox = nullptr;
    QPushButton *pMachineUpdateButton = nullptr;
    QWidget *pHintWidget = nullptr;
    QToolButton *pHintButton = nullptr;
    QStackedWidget *pStackedWidget = nullptr;
    NDiamondsProgressCtr *pDiamondsProgress = nullptr;
    QFrame *pTreeFrame = nullptr;
    QTreeWidget *pUpgradeTree = nullptr;
    QPushButton *pDetectVersionButton = nullptr;
    PackageVersionColumn *pPackageVersions = nullptr;
    RollCallPanel *pRollCallPanel = nullptr;
    QPushButton *pUpdateButton = nullptr;
    QPushButton *pAllUpdateButton = nullptr;
    Zephon::Widgets::WaitingDialog *pWaitingDialog = nullptr;
    // Not a Qt child: it runs a thread of its own and is joined when the page goes.
    std::unique_ptr<NFirmwareUpDataControl> pUpDataControl;

    // Busy or idle: told to the host wherever what isBusy() reads changes; and the device's take-up
    // queued by activate().
    ActivityNotice *pActivity = nullptr;

    // Device selection
    std::weak_ptr<Model::Device> currentDevice;
    Model::s_FirmwareVersion deviceFirmwareVersion;

    // Upgrade tree
    QTreeWidgetItem *pRootItem = nullptr;
    QVector<UpDataItem> vecUpDataItem;
    QMap<QString, QList<stInputCard>> mapInputCard;
    QMap<QString, QList<stOutputCard>> mapOutputCard;

    // Package selection
    std::unique_ptr<ChosenPackage> chosenPackage;

    // Package integrity
    PackageGate *pPackageGate = nullptr;

    // Upgrade run
    RunPhase runPhase = RunPhase::NoDevice;
    // What the confirmed run was to write, its record and its roll-call.
    RunConclusion runConclusion;
    // The cards the device reported offline before the confirmed run.
    SlotListQuery slotList;
    LoaderRunView loaderRunView;

    // Network path
    QList<UpDataItem> networkRunList;
    QMap<QString, bool> scrolledSections;
    // A child of the page: whoever holds the page finds the run it follows in the object tree.
    NetworkRun networkRun;

    // Many devices in one run
    FleetPanel *pFleetPanel = nullptr;
};

} // namespace Internal
} // namespace FirmwareCfg

#pragma once

#include <armupdataprogress.h>
#include <nfirmwareupdatacontrol.h>
#include <updatamodel.h>

#include <device/controlstruct.h>
#include <device/firmwareversion.h>
#include <loadprogram/commandconfigrecord.h>
#include <loadprogram/ncdefine.h>
#include <widgets/icenterwidget.h>

#include <QByteArray>
#include <QList>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class PackageBase;
class tst_FirmwareUpgrade;

namespace KQ {
namespace Utils {
class PathChooser;
} // namespace Utils
} // namespace KQ

namespace Model {
class Device;
} // namespace Model

namespace Zephon {
namespace Widgets {
class WaitingDialog;
} // namespace Widgets
} // namespace Zephon

namespace FirmwareCfg {
namespace Internal {

class NDiamondsProgressCtr;

// The firmware page: the operator picks one of the host's devices and a package for it, and
// upgrades the whole device or the parts checked in the upgrade tree.
class FirmwareUpgrade : public Zephon::Widgets::ICenterWidget
{
    Q_OBJECT

public:
    explicit FirmwareUpgrade(QWidget *parent = nullptr);
    ~FirmwareUpgrade() override;

    void activate() override;
    void deactivate() override;
    void retranslate() override;

signals:
    void sig_CurItemUpataFinsh();
    void sig_Enable(bool bParamer);

public slots:
    void slot_DeviceChange();
    void slot_hideThisStateBar(ControlStruct::ST_OperationRes result);
    void slot_advanceSettingChecked(bool bCheck);
    void slot_itemClicked(QTreeWidgetItem *item, int column);
    void slot_machineUpdateButClicked();
    void slot_singleUpdateButClicked();
    void slot_detectVersionButClicked();
    void slot_browsingFinished();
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
    void slot_CompletedRequestPacket(void *sender, PackageBase *packet);
    int checkArmUpdateFinishStatus(FirmwareCfg::Internal::ArmUpdataProgress uPdataSrcData);
    int checkAramUpdateResult(FirmwareCfg::Internal::ArmUpdataProgress uPdataSrcData);
    void slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void slot_replyUploadFinished(int nCode);
    void slot_replyUpdataFinished(int nCode);
    void slot_replyUpdataSchedule(QByteArray buffer);

private slots:
    void slot_UpData(int nShow);

private:
    friend class ::tst_FirmwareUpgrade;

    void buildWidgetTree();
    QLayout *createTopRow();
    QWidget *createHintWidget();
    QWidget *createProgressPage();
    QWidget *createTreePage();
    void createTree();
    void createConnections();
    void connectLoader();
    void connectUpgradeClient();
    void createUpDataControl();
    void connectDeviceSelector();

    void initDevice();
    void initDevicePramer();
    void resetPage();
    void showUpgradeArea(bool bEnable);
    void setTopItemsDisabled(bool bDisabled);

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
    QPushButton *pUpdateButton = nullptr;
    QPushButton *pAllUpdateButton = nullptr;
    Zephon::Widgets::WaitingDialog *pWaitingDialog = nullptr;
    // Not a Qt child: it runs a thread of its own and is joined when the page goes.
    std::unique_ptr<NFirmwareUpDataControl> pUpDataControl;

    std::weak_ptr<Model::Device> currentDevice;
    Model::s_FirmwareVersion deviceFirmwareVersion;
    bool bDeviceReady = false;
    bool bUpgrading = false;
    QList<UpDataModel> listUpDataModel;
};

} // namespace Internal
} // namespace FirmwareCfg

#pragma once

#include <firmwarecfg/logic/slotlistreply.h>
#include <firmwarecfg/logic/updataitem.h>

#include <QList>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class PackageBase;
class QWidget;

namespace ControlStruct {
struct ST_AdapterSetting;
} // namespace ControlStruct

namespace Model {
class Device;
} // namespace Model

namespace FirmwareCfg {
namespace Internal {

// The device's slot list, asked of the device through the host's link: before a run, the cards it
// reports offline, which the run does not write; after a loader run, the cards that did not come
// back, which the operator is warned about.
class SlotListQuery
{
public:
    // The request for a device's slot list, addressed to the device itself, which need not be the
    // host's active one.
    static ControlStruct::ST_AdapterSetting requestFor(const std::shared_ptr<Model::Device> &pDevice);
    // The host's packet for the request; none when the host cannot make one.
    static PackageBase *packetFor(const ControlStruct::ST_AdapterSetting &setting);
    // The offline slots of a completed request; the reason when there are none to be had.
    static QString readReply(PackageBase *packet, std::vector<stSlot> &vecSlot);
    // The offline slots of the reply's document; -1 when the device sent none.
    static int readDocument(const std::string &json, std::vector<stSlot> &vecSlot);
    // A slot of a device of the model, as the operator knows it.
    static QString displayName(quint16 nModelId, int nSlot, bool bMvr);
    // The cards that did not come back, named in a box; none when every card is back.
    static void warnAboutOfflineCards(QWidget *pParent, const std::vector<stSlot> &vecSlot, quint16 nModelId);

    // Before the plan is shown: the cards the device reports offline now, so that the run writes
    // none of them. False when the slot list cannot be read; the run then goes on without knowing
    // them. The operator waits in front of pParent.
    bool readOfflineBeforeRun(const std::shared_ptr<Model::Device> &pDevice, QWidget *pParent);
    // The run takes a path that writes no card on its own (the network path).
    void forgetOffline() { offlineBeforeRun.clear(); }
    // A card the slot list read before the run names offline: the run does not write it.
    bool isOfflineCard(const UpDataItem &item) const;

private:
    QList<int> offlineBeforeRun;
};

} // namespace Internal
} // namespace FirmwareCfg

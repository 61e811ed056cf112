#pragma once

#include "slotlistreply.h"
#include "updataitem.h"

#include <loadprogram/ncdefine.h>

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

namespace FirmwareCfg {
namespace Internal {

// Turns the run list of a network upgrade into the request document that goes to the device with
// the image. The image lists the main controller and the backplane as one module, but the device
// writes them as two cards, each under the model id the image header gives it.
class ArmRequestBuilder
{
public:
    ArmRequestBuilder(int nMainControllerId, int nBackplaneId);

    // The code of the image section that carries program type; 0 for a type no section carries.
    static int sectionCode(KQ::NCDEFINE::enum_ProgramType type);

    // The request for runList as indented JSON text (UTF-8).
    QByteArray build(const QList<UpDataItem> &runList, int nDeviceId) const;

    // What another device takes of a run list planned on one device: the main controller as
    // planned, and each planned card that sits online in its slot there with the same model id,
    // with the sections the package holds for it. The names of the planned cards it does not have
    // go to *pMissing, in run order.
    static QList<UpDataItem> fittedTo(
        const QList<UpDataItem> &runList, const std::vector<stSlot> &deviceSlots, QStringList *pMissing);

private:
    QList<UpDataItem> splitMainController(const UpDataItem &item) const;

    int nMainControllerId;
    int nBackplaneId;
};

} // namespace Internal
} // namespace FirmwareCfg

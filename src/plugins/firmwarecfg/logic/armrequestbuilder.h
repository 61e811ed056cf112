#pragma once

#include "updataitem.h"

#include <loadprogram/ncdefine.h>

#include <QByteArray>
#include <QList>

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

private:
    QList<UpDataItem> splitMainController(const UpDataItem &item) const;

    int nMainControllerId;
    int nBackplaneId;
};

} // namespace Internal
} // namespace FirmwareCfg

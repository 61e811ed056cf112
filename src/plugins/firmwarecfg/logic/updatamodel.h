#pragma once

#include <loadprogram/ncdefine.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

// One module of a package: the firmware one device model or card model gets from it.
// programTypes and labels run in step: entry i of both describes the same file or section.
struct UpDataModel
{
    QString path;
    int modelId = 0;
    QString version;
    QList<KQ::NCDEFINE::enum_ProgramType> programTypes;
    QStringList labels;
};

} // namespace Internal
} // namespace FirmwareCfg

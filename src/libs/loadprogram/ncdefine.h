#pragma once

#include "loadprogram_global.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace KQ {
namespace NCDEFINE {
Q_NAMESPACE_EXPORT(LOADPROGRAM_EXPORT)

// The firmware parts a package can carry. The values are fixed: devices and packages use them.
enum enum_ProgramType {
    en_Mcu = 0,
    en_Back_mcu,
    en_Mcu_Scener,
    en_FPAG_Sender,
    en_FPGA_8028,
    en_FPGA_4C,
    en_FPGA_5C,
    en_FPGA_Scener,
    en_ImageData,
    en_ImageDataTail,
    en_FontData,
    en_WebData,
    en_FPGA_VS4_2,
    en_FPGA,
    en_FPGA_A,
    en_FPGA_B,
    en_ARM = 16,
    en_Back_FPGA = 17,
    en_MCU_Core = 18,
    en_Unkanwn = 19
};
Q_ENUM_NS(enum_ProgramType)

/**
 * The program type a module description's FileLabel stands for. Labels are compared exactly,
 * as written in the package; a label without a type of its own, the empty one included,
 * gives en_Unkanwn.
 */
LOADPROGRAM_EXPORT enum_ProgramType programTypeForLabel(const QString &label);

// One device (or card model) the loader addresses.
struct load_DeviceBase
{
    int nType = 0;
    QString strDevice;
    int nModelId = 0;
};

// One progress report of the loader: where in which file of the current package it is.
struct st_updataProcess
{
    int nFileCount = 0;
    int nFileIndex = 0;
    int nSendLength = 0;
    double dPercent = 0;
    int nProgramType = 0;
    int nReserved1 = 0;
    quint8 ucReserved = 0;
    int nReserved2 = 0;
    int nErrorCode = 0;
};
using ST_DATAPROCESS = st_updataProcess;

} // namespace NCDEFINE
} // namespace KQ

Q_DECLARE_METATYPE(KQ::NCDEFINE::load_DeviceBase)
Q_DECLARE_METATYPE(KQ::NCDEFINE::st_updataProcess)

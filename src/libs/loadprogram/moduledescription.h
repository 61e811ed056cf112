#pragma once

#include "loadprogram_global.h"

#include <QString>
#include <QVector>

namespace KQ {
namespace NLoad {

/**
 * A module description as plain values: what a DataPackage holds, without the objects. Readers
 * that only want the values (a package's modules, versions and files) take this; the loader
 * builds its DataPackage from it. The fields carry the property names of the records.
 */
class LOADPROGRAM_EXPORT ModuleDescription
{
public:
    struct Command
    {
        QString cmdName;
        QString data;
        bool bIsCommonCmd = false;
        int nAddress = 0;
        int nWaitTime = 0;
        int nTimeOut = 0;
        int nExecuteTimes = 0;
        int nCmdFromNoneType = 0;
        int nSpecialPackID = 0;
    };

    struct File
    {
        bool bIsSupportBroadcast = false;
        bool bIsMCUFile = false;
        bool bIsFileAddrNoIncrease = false;
        QString version;
        QString remark;
        QString fileName;
        QString fileLabel;
        int nAddress = 0;
        int nExtendNum = 0;
        QVector<Command> commands;
    };

    QString deviceTypes;
    QString version;
    QString moduleID = QStringLiteral("0");
    bool bIsSupportFromScratch = false;
    int nStepType = 0;
    QVector<Command> beforeStartCommands;
    QVector<Command> endSendCommands;
    QVector<File> files;
};

} // namespace NLoad
} // namespace KQ

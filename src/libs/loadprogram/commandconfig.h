#pragma once

#include "loadprogram_global.h"

#include <QObject>
#include <QString>

namespace KQ {
namespace NLoad {

/**
 * One command the loader sends to the device, as a module description lists it.
 * Copies are independent records; the object name is always the class key.
 */
class LOADPROGRAM_EXPORT CommandConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CmdName MEMBER m_strCmdName)
    Q_PROPERTY(QString Data MEMBER m_strData)
    Q_PROPERTY(bool IsCommonCmd MEMBER m_bIsCommonCmd)
    Q_PROPERTY(int Address MEMBER m_nAddress)
    Q_PROPERTY(int WaitTime MEMBER m_nWaitTime)
    Q_PROPERTY(int TimeOut MEMBER m_nTimeOut)
    Q_PROPERTY(int ExecuteTimes MEMBER m_nExecuteTimes)
    Q_PROPERTY(int CmdFromNoneType MEMBER m_nCmdFromNoneType)
    Q_PROPERTY(int SpecialPackID MEMBER m_nSpecialPackID)

public:
    CommandConfig();
    CommandConfig(const CommandConfig &other);
    CommandConfig &operator=(const CommandConfig &other);

    QString cmdName() const { return m_strCmdName; }
    void setCmdName(const QString &name) { m_strCmdName = name; }
    int waitTime() const { return m_nWaitTime; }
    void setWaitTime(int nWaitTime) { m_nWaitTime = nWaitTime; }
    int timeOut() const { return m_nTimeOut; }
    void setTimeOut(int nTimeOut) { m_nTimeOut = nTimeOut; }

private:
    QString m_strCmdName;
    QString m_strData;
    bool m_bIsCommonCmd = false;
    int m_nAddress = 0;
    int m_nWaitTime = 0;
    int m_nTimeOut = 0;
    int m_nExecuteTimes = 0;
    int m_nCmdFromNoneType = 0;
    int m_nSpecialPackID = 0;
};

} // namespace NLoad
} // namespace KQ

#pragma once

#include "device_global.h"
#include "velmorraenum.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <vector>

/// One request to a device and, once completed, the device's reply.
class DEVICEMODEL_EXPORT PackageBase : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        std::vector<quint8> vecHead;
        std::vector<quint8> vecRequest;
        QString strText;
        quint32 nFirst = 0;
        quint32 nSecond = 0;
        int nTimeoutMs = 0;
        QString strCommand;
        QString strDevice;
    };

    explicit PackageBase(const Request &request, QObject *parent = nullptr);

    const Request &request() const { return m_request; }

    bool isPackageSuccess() const;
    quint8 getAckCode() const { return m_nAckCode; }
    VelmorraEnum::PackageResults getPackResult() const { return m_packResult; }
    VelmorraEnum::CommResults getCommResult() const { return m_commResult; }
    /// The reply frame as the device sent it; empty until completed.
    QByteArray replyData() const { return m_replyData; }

    /// Records the outcome of the exchange; the sender emits CompleteRequestEvent afterwards.
    void complete(VelmorraEnum::CommResults commResult, VelmorraEnum::PackageResults packResult,
        quint8 nAckCode, const QByteArray &replyData = {});

signals:
    void CompleteRequestEvent(void *sender, PackageBase *packet);

private:
    Request m_request;
    quint8 m_nAckCode = 0;
    VelmorraEnum::PackageResults m_packResult = VelmorraEnum::Pack_Pending;
    VelmorraEnum::CommResults m_commResult = VelmorraEnum::Comm_Pending;
    QByteArray m_replyData;
};

/*
 * Carries a request and the outcome recorded for it. Success needs both the link result and the
 * package result, so a packet that is still pending does not count as successful.
 */
#include "packagebase.h"

PackageBase::PackageBase(const Request &request, QObject *parent)
    : QObject(parent)
    , m_request(request)
{ }

bool PackageBase::isPackageSuccess() const
{
    return m_commResult == VelmorraEnum::Comm_Success && m_packResult == VelmorraEnum::Pack_Success;
}

void PackageBase::complete(VelmorraEnum::CommResults commResult, VelmorraEnum::PackageResults packResult,
    quint8 nAckCode, const QByteArray &replyData)
{
    m_commResult = commResult;
    m_packResult = packResult;
    m_nAckCode = nAckCode;
    m_replyData = replyData;
}

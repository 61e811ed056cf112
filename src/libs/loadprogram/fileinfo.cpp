/*
 * Copies a firmware file record in two parts: its own fields through copyFields(), its commands
 * through the base class.
 */
#include "fileinfo.h"

namespace KQ {
namespace NLoad {

FileInfo::FileInfo()
    : CommandHolder(QStringLiteral("FileInfo"))
{ }

// The base class has copied the object name and the commands by the time the body runs, so only
// the fields are left.
FileInfo::FileInfo(const FileInfo &other)
    : CommandHolder(other)
{
    copyFields(other);
}

FileInfo &FileInfo::operator=(const FileInfo &other)
{
    if (this != &other) {
        copyFields(other);
        CommandHolder::operator=(other);
    }
    return *this;
}

void FileInfo::copyFields(const FileInfo &other)
{
    m_bIsSupportBroadcast = other.m_bIsSupportBroadcast;
    m_bIsMCUFile = other.m_bIsMCUFile;
    m_bIsFileAddrNoIncrease = other.m_bIsFileAddrNoIncrease;
    m_strVersion = other.m_strVersion;
    m_strRemark = other.m_strRemark;
    m_strFileName = other.m_strFileName;
    m_strFileLabel = other.m_strFileLabel;
    m_nAddress = other.m_nAddress;
    m_nExtendNum = other.m_nExtendNum;
}

} // namespace NLoad
} // namespace KQ

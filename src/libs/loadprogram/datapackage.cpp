/*
 * Builds, copies and destroys the tree of a package: two command holders made with the package
 * itself, and a file list that grows through addFile().
 */
#include "datapackage.h"

#include "beforestartcmd.h"
#include "endsendcmd.h"
#include "fileinfo.h"
#include "recordcopy.h"

namespace KQ {
namespace NLoad {

// The holders are created first so that a written description lists them before the files.
DataPackage::DataPackage()
    : m_pBeforeStartCmd(new BeforeStartCmd)
    , m_pEndSendCmd(new EndSendCmd)
{
    setObjectName(QStringLiteral("DataPackage"));
    m_pBeforeStartCmd->setParent(this);
    m_pEndSendCmd->setParent(this);
}

// Delegates first, because the assignment writes through the holder pointers, which must exist by
// then.
DataPackage::DataPackage(const DataPackage &other)
    : DataPackage()
{
    *this = other;
}

DataPackage &DataPackage::operator=(const DataPackage &other)
{
    if (this != &other) {
        m_strDeviceTypes = other.m_strDeviceTypes;
        m_strVersion = other.m_strVersion;
        m_strModuleID = other.m_strModuleID;
        m_bIsSupportFromScratch = other.m_bIsSupportFromScratch;
        m_nStepType = other.m_nStepType;
        Internal::replaceWithCopies(m_files, other.m_files, this);
        *m_pBeforeStartCmd = *other.m_pBeforeStartCmd;
        *m_pEndSendCmd = *other.m_pEndSendCmd;
    }
    return *this;
}

DataPackage::~DataPackage()
{
    // Deleting a record removes it from this object's children, so ~QObject, which runs later,
    // does not delete it a second time.
    qDeleteAll(m_files);
    delete m_pEndSendCmd;
    delete m_pBeforeStartCmd;
}

void DataPackage::addFile(FileInfo *pFile)
{
    Internal::adopt(m_files, pFile, this);
}

} // namespace NLoad
} // namespace KQ

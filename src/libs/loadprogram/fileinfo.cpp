#include "fileinfo.h"

#include "commandconfig.h"
#include "recordcopy.h"

namespace KQ {
namespace NLoad {

FileInfo::FileInfo()
{
    setObjectName(QStringLiteral("FileInfo"));
}

FileInfo::FileInfo(const FileInfo &other)
    : FileInfo()
{
    *this = other;
}

FileInfo &FileInfo::operator=(const FileInfo &other)
{
    if (this != &other) {
        Internal::copyOwnProperties(*this, other);
        Internal::replaceWithCopies(m_commands, other.m_commands, this);
    }
    return *this;
}

FileInfo::~FileInfo()
{
    qDeleteAll(m_commands);
}

void FileInfo::addCommand(CommandConfig *pCommand)
{
    Internal::adopt(m_commands, pCommand, this);
}

} // namespace NLoad
} // namespace KQ

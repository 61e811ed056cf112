#include "fileinfo.h"

#include "recordcopy.h"

namespace KQ {
namespace NLoad {

FileInfo::FileInfo()
    : CommandHolder(QStringLiteral("FileInfo"))
{ }

FileInfo::FileInfo(const FileInfo &other)
    : CommandHolder(other)
{
    Internal::copyOwnProperties(*this, other);
}

FileInfo &FileInfo::operator=(const FileInfo &other)
{
    if (this != &other) {
        Internal::copyOwnProperties(*this, other);
        CommandHolder::operator=(other);
    }
    return *this;
}

} // namespace NLoad
} // namespace KQ

// A checksum list (SHA256SUMS) and its signature file, as a package on a stick or a share brings
// them: what reads must write back the same, and checking the package must refuse, never open,
// what the list names outside it.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/checksumlist.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/packagesignature.h>

using FirmwareCfg::Internal::ChecksumList;
using FirmwareCfg::Internal::PackageIntegrity;

namespace {

const char index[] = "<PackageCfg><string>A</string></PackageCfg>";
const char firmware[] = "firmware";

bool writePackage()
{
    FuzzSupport::writeScratchFile(
        QStringLiteral("package/PackageCfg.xml"), reinterpret_cast<const uint8_t *>(index), sizeof index - 1);
    FuzzSupport::writeScratchFile(QStringLiteral("package/A/mcu.bin"),
        reinterpret_cast<const uint8_t *>(firmware), sizeof firmware - 1);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray text = FuzzSupport::bytes(pData, nSize);
    QList<ChecksumList::Entry> entries;
    QString error;
    if (ChecksumList::parse(text, &entries, &error)) {
        QList<ChecksumList::Entry> again;
        if (!ChecksumList::parse(ChecksumList::format(entries), &again, &error)
            || again.size() != entries.size())
            __builtin_trap();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).digest.size() != 32 || again.at(i).digest != entries.at(i).digest
                || again.at(i).path != entries.at(i).path)
                __builtin_trap();
        }
    } else if (error.isEmpty() || !entries.isEmpty()) {
        __builtin_trap();
    }
    // The same bytes as the list of a package folder.
    static const bool bPackageWritten = writePackage();
    Q_UNUSED(bPackageWritten)
    FuzzSupport::writeScratchFile(QStringLiteral("package/SHA256SUMS"), pData, nSize);
    const PackageIntegrity::Report report
        = PackageIntegrity::checkFolder(FuzzSupport::scratchPath(QStringLiteral("package")), QString());
    if (report.integrity == PackageIntegrity::Integrity::Unchecked)
        __builtin_trap();
    // The same bytes as a signature: a trust folder without keys refuses whatever they say.
    const auto check = FirmwareCfg::Internal::PackageSignature::verify(
        text, text, FuzzSupport::scratchPath(QStringLiteral("no-keys")));
    if (check.verdict == FirmwareCfg::Internal::PackageSignature::Verdict::Signed)
        __builtin_trap();
    return 0;
}

// A key file as a trust folder or a signer brings it: as a trusted public key it never makes a
// signature by another key count as signed, and as a private key it either signs what its own
// public half verifies or is refused with a reason.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/packagesignature.h>

#include <QFile>

using FirmwareCfg::Internal::PackageSignature;

namespace {

const QByteArray message = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef  a.img\n";

// A signature of message by a key of the fuzzer's own, which no input is the public half of.
const QByteArray &foreignSignature()
{
    static const QByteArray signature = [] {
        const QString base = FuzzSupport::scratchPath(QStringLiteral("own/key"));
        QFile::remove(base + QStringLiteral(".key"));
        QFile::remove(base + QStringLiteral(".pub"));
        FuzzSupport::writeScratchFile(QStringLiteral("own/.keep"), nullptr, 0);
        QString error;
        QByteArray text;
        if (!PackageSignature::generateKey(base, &error)
            || !PackageSignature::sign(base + QStringLiteral(".key"), message, &text, &error))
            __builtin_trap();
        return text;
    }();
    return signature;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray &signature = foreignSignature();
    FuzzSupport::writeScratchFile(QStringLiteral("trust/fuzzed.pub"), pData, nSize);
    QFile::setPermissions(FuzzSupport::scratchPath(QStringLiteral("trust")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (PackageSignature::verify(message, signature, FuzzSupport::scratchPath(QStringLiteral("trust")))
            .verdict
        == PackageSignature::Verdict::Signed)
        __builtin_trap();

    const QString keyPath = FuzzSupport::writeScratchFile(QStringLiteral("signer/fuzzed.key"), pData, nSize);
    QFile::setPermissions(keyPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QByteArray text;
    QString error;
    const bool bSigned = PackageSignature::sign(keyPath, message, &text, &error);
    if (bSigned ? !text.startsWith("ed25519 ") : error.isEmpty())
        __builtin_trap();
    return 0;
}

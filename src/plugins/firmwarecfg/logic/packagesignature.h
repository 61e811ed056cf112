#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

/**
 * The Ed25519 signature of a package's checksum list. A key pair is NAME.key (PEM, PKCS #8,
 * readable by its owner only) and NAME.pub (PEM); the signature file is one line,
 * "ed25519 <public key> <signature>", both Base64, so that a signature by a key nobody trusts
 * can be told from one that does not verify. Trusted keys are the *.pub files of a folder; a
 * signer is named by the file name of its trusted key, never by anything the package says.
 */
class PackageSignature
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::PackageSignature)

public:
    enum class Verdict { NotSigned, Signed, BadSignature, UntrustedKey };

    struct Check
    {
        Verdict verdict = Verdict::NotSigned;
        QString signedBy;
        // Why a signature is refused, for the operator.
        QString problem;
    };

    // Writes basePath.key and basePath.pub; refuses to replace a key that is there.
    static bool generateKey(const QString &basePath, QString *pError);
    // The signature file's text for message, signed with the private key at keyPath.
    static bool sign(
        const QString &keyPath, const QByteArray &message, QByteArray *pSignature, QString *pError);
    static Check verify(const QByteArray &message, const QByteArray &signature, const QString &trustFolder);

    // The host's configuration folder's trusted-keys/, for the host and fwpkg alike.
    static QString defaultTrustFolder();
    // What the host set with the application property TrustedKeysFolder, or the default.
    static QString trustFolder();
};

} // namespace Internal
} // namespace FirmwareCfg

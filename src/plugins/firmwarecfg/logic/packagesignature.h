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
    // SignatureRequired: not signed, where the trust folder holds keys.
    enum class Verdict { NotSigned, Signed, BadSignature, UntrustedKey, SignatureRequired };

    struct Check
    {
        Verdict verdict = Verdict::NotSigned;
        QString signedBy;
        // Why a signature is refused, for the operator.
        QString problem;

        bool isRefused() const;
    };

    // Writes basePath.key (0600) and basePath.pub (0644, whatever the umask); refuses to replace
    // a key that is there.
    static bool generateKey(const QString &basePath, QString *pError);
    // The signature file's text for message, signed with the private key at keyPath. A key that
    // others may read, one protected by a pass phrase (never asked for) or one of another kind
    // is refused.
    static bool sign(
        const QString &keyPath, const QByteArray &message, QByteArray *pSignature, QString *pError);
    // Refused as well when the trust folder is writable by group or others, or a trusted key is
    // no regular file: keys that anybody may have put there prove nothing.
    static Check verify(const QByteArray &message, const QByteArray &signature, const QString &trustFolder);
    // Whether the folder holds at least one *.pub: then every package must be signed.
    static bool holdsKeys(const QString &trustFolder);
    // The refusal of the unsigned package packageName by such a folder.
    static Check requiredCheck(const QString &packageName, const QString &trustFolder);

    // The host's configuration folder's trusted-keys/, for the host and fwpkg alike.
    static QString defaultTrustFolder();
    // What the host set with the application property TrustedKeysFolder, or the default.
    static QString trustFolder();
    // Whether the host was told to accept unsigned packages (application property
    // AllowUnsignedPackages, zephon's --allow-unsigned).
    static bool unsignedAllowed();
};

} // namespace Internal
} // namespace FirmwareCfg

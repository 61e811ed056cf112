/*
 * Makes Ed25519 key pairs, signs messages and checks signature lines against a folder of trusted
 * public keys, with OpenSSL doing the cryptography. Signing puts the signer's public key beside
 * the signature; checking parses that line, looks the key up among the trusted ones and verifies
 * the bytes last, so the key in the line serves to find a trusted key and proves nothing itself.
 * Failures come back as false with a reason, or as a verdict with a text. Nothing is cached: key
 * files and application properties are read again on each call.
 */
#include "packagesignature.h"

#include <utils/wholefile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "regularfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

namespace FirmwareCfg {
namespace Internal {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

// Raw sizes in bytes. In Base64 they become 44 and 88 characters, so a signature line as sign
// writes it is 8 + 44 + 1 + 88 + 1 = 142 bytes.
const int PublicKeyLength = 32;
const int SignatureLength = 64;
// A PEM key is a few hundred bytes; a larger file in the trust folder is not a key.
const qint64 MaxKeyFileSize = 64 * 1024;

// The pointer leads into the BIO's own buffer; QByteArray copies it, so the result outlives the
// BIO.
QByteArray bioBytes(BIO *pBio)
{
    char *pData = nullptr;
    const long nLength = BIO_get_mem_data(pBio, &pData);
    return QByteArray(pData, int(nLength));
}

// Octal 0022: a folder of mode 0755 passes, while 0775 leaves 0020 and is refused.
const uint GroupOrOthersWrite = S_IWGRP | S_IWOTH;
// Octal 0044, tested on a private key: 0600 passes, 0640 leaves 0040 and is refused.
const uint GroupOrOthersRead = S_IRGRP | S_IROTH;

// A trusted key as the folder holds it.
struct TrustedKey
{
    // The key file's name without its last suffix, reported as the signer: alice.2.pub gives
    // alice.2.
    QString name;
    QByteArray rawKey;
};

// Null when the text holds no PEM public key, which rawPublicKey accepts. The BIO reads pem in
// place without a copy, so pem has to stay alive until the key is parsed.
Key readPublicKey(const QByteArray &pem)
{
    Bio pBio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    return Key(PEM_read_bio_PUBKEY(pBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

// Empty for a null key and for one of another type, so callers test for both at once. It works on
// a private key as well, since OpenSSL keeps the public half with it.
QByteArray rawPublicKey(EVP_PKEY *pKey)
{
    if (!pKey || EVP_PKEY_id(pKey) != EVP_PKEY_ED25519)
        return {};
    QByteArray raw(PublicKeyLength, Qt::Uninitialized);
    size_t nLength = size_t(raw.size());
    if (EVP_PKEY_get_raw_public_key(pKey, reinterpret_cast<unsigned char *>(raw.data()), &nLength) != 1
        || nLength != size_t(PublicKeyLength))
        return {};
    return raw;
}

// Created with its rights from the start, the umask notwithstanding: a private key is never on
// disk with wider rights, a public key is readable by those who check with it.
bool writeKeyFile(const QString &path, const QByteArray &content, mode_t mode, QString *pError)
{
    // O_EXCL makes the open fail if the file has appeared since generateKey looked for it, so an
    // existing key is not overwritten.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        *pError
            = PackageSignature::tr("%1: cannot create the key file: %2").arg(path, qt_error_string(errno));
        return false;
    }
    // A short write is retried for the rest; a failed one, a failed sync or close is the reason.
    qint64 nWritten = 0;
    // The umask may have narrowed the mode given to open: 0644 under umask 077 becomes 0600.
    // fchmod sets it in full before the first byte is written, and if it fails the loop ends with
    // the content unwritten.
    while (::fchmod(fd, mode) == 0 && nWritten < content.size()) {
        const ssize_t nStep = ::write(fd, content.constData() + nWritten, size_t(content.size() - nWritten));
        if (nStep < 0 && errno == EINTR)
            continue;
        if (nStep <= 0)
            break;
        nWritten += nStep;
    }
    const bool bWritten = nWritten == content.size() && ::fsync(fd) == 0;
    // Kept before close, which may set errno itself and hide why the write or the sync failed.
    const int nError = errno;
    const bool bClosed = ::close(fd) == 0;
    if (!bWritten || !bClosed) {
        *pError = PackageSignature::tr("%1: cannot write the key file: %2")
                      .arg(path, qt_error_string(bWritten ? errno : nError));
        // A partial file left here would make the next generateKey for this name refuse.
        QFile::remove(path);
        return false;
    }
    return true;
}

// System and Hidden also list dangling links, pipes and dot files, so an odd *.pub entry reaches
// readTrustedKeys and is refused there instead of being passed over. The order by name decides
// which name is reported when two files hold the same key.
QStringList keyFileNames(const QString &trustFolder)
{
    return QDir(trustFolder)
        .entryList({QStringLiteral("*.pub")},
            QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The folder's keys; false, with the reason, when the folder cannot be trusted as a whole.
bool readTrustedKeys(const QString &trustFolder, QList<TrustedKey> *pKeys, QString *pProblem)
{
    struct stat status
    { };
    // A folder that cannot be looked up counts as one without keys: verify then answers
    // UntrustedKey, not BadSignature.
    if (::stat(QFile::encodeName(trustFolder).constData(), &status) != 0)
        return true;
    if (uint(status.st_mode) & GroupOrOthersWrite) {
        *pProblem = PackageSignature::tr(
            "the trust folder %1 is writable by group or others; its keys are not trusted (chmod go-w)")
                        .arg(QDir::toNativeSeparators(trustFolder));
        return false;
    }
    for (const QString &name : keyFileNames(trustFolder)) {
        QByteArray pem;
        QString problem;
        if (!RegularFile::read(trustFolder + QLatin1Char('/') + name, MaxKeyFileSize, &pem, &problem)) {
            *pProblem = PackageSignature::tr("the trusted key %1 %2; the trust folder is not used")
                            .arg(QDir::toNativeSeparators(trustFolder + QLatin1Char('/') + name), problem);
            return false;
        }
        // A file that reads but holds no Ed25519 public key is skipped, whereas one that does not
        // read, above, rejects the whole folder.
        const QByteArray rawKey = rawPublicKey(readPublicKey(pem).get());
        if (!rawKey.isEmpty())
            pKeys->append({QFileInfo(name).completeBaseName(), rawKey});
    }
    return true;
}

// OpenSSL asks on the terminal for the pass phrase of a protected key unless told otherwise; sign
// never asks, and notes that a phrase was wanted.
int refusePassPhrase(char *, int, int, void *pAsked)
{
    *static_cast<bool *>(pAsked) = true;
    // A negative length tells OpenSSL that there is no phrase, so the PEM read fails and gives a
    // null key.
    return -1;
}

// Returns a null key with *pError set on every refusal, so the caller tests the key alone.
Key readPrivateKey(const QString &keyPath, QString *pError)
{
    const QString name = QFileInfo(keyPath).fileName();
    QByteArray pem;
    QString problem;
    uint nMode = 0;
    if (!RegularFile::read(keyPath, MaxKeyFileSize, &pem, &problem, &nMode)) {
        *pError = QStringLiteral("%1 %2").arg(QDir::toNativeSeparators(keyPath), problem);
        return Key(nullptr, EVP_PKEY_free);
    }
    if (nMode & GroupOrOthersRead) {
        *pError = PackageSignature::tr("%1 is readable by group or others; keep it to its owner (chmod 600)")
                      .arg(name);
        return Key(nullptr, EVP_PKEY_free);
    }
    // Set by refusePassPhrase. It is tested before the key type, because a protected key also
    // comes back null and would otherwise be reported as no Ed25519 key.
    bool bAsked = false;
    Bio pBio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    Key pKey(PEM_read_bio_PrivateKey(pBio.get(), nullptr, refusePassPhrase, &bAsked), EVP_PKEY_free);
    if (bAsked)
        *pError = PackageSignature::tr("%1 is protected by a pass phrase; sign takes an unprotected key")
                      .arg(name);
    else if (rawPublicKey(pKey.get()).isEmpty())
        *pError = PackageSignature::tr("%1 is no Ed25519 private key").arg(name);
    else
        return pKey;
    return Key(nullptr, EVP_PKEY_free);
}

// Expects a raw key of PublicKeyLength, which verify has checked. The digest argument is null
// because Ed25519 hashes the message itself, and takes it in one call. OpenSSL may return 0 or a
// negative value on failure, hence the comparisons with 1.
bool signatureVerifies(const QByteArray &rawKey, const QByteArray &signature, const QByteArray &message)
{
    const Key pKey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                       reinterpret_cast<const unsigned char *>(rawKey.constData()), size_t(rawKey.size())),
        EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pContext(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return pKey && pContext
        && EVP_DigestVerifyInit(pContext.get(), nullptr, nullptr, nullptr, pKey.get()) == 1
        && EVP_DigestVerify(pContext.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
               size_t(signature.size()), reinterpret_cast<const unsigned char *>(message.constData()),
               size_t(message.size()))
        == 1;
}

} // namespace

// Writes the private key first, then the public one, and syncs the folder last. Both names are
// tested up front, so a leftover half of a pair blocks the name too.
bool PackageSignature::generateKey(const QString &basePath, QString *pError)
{
    const QString privatePath = basePath + QLatin1String(".key");
    const QString publicPath = basePath + QLatin1String(".pub");
    if (QFileInfo::exists(privatePath) || QFileInfo::exists(publicPath)) {
        *pError = tr("%1: a key of that name is there; it is not replaced").arg(basePath);
        return false;
    }
    EVP_PKEY *pRawKey = nullptr;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> pContext(
        EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr), EVP_PKEY_CTX_free);
    if (!pContext || EVP_PKEY_keygen_init(pContext.get()) != 1
        || EVP_PKEY_keygen(pContext.get(), &pRawKey) != 1) {
        *pError = tr("cannot make an Ed25519 key");
        return false;
    }
    // Takes ownership of the key that EVP_PKEY_keygen allocated, so the returns below free it.
    const Key pKey(pRawKey, EVP_PKEY_free);
    Bio pPrivate(BIO_new(BIO_s_mem()), BIO_free);
    Bio pPublic(BIO_new(BIO_s_mem()), BIO_free);
    // The null cipher writes the private key without a pass phrase, the form readPrivateKey
    // accepts; its protection is the file mode.
    if (PEM_write_bio_PrivateKey(pPrivate.get(), pKey.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1
        || PEM_write_bio_PUBKEY(pPublic.get(), pKey.get()) != 1) {
        *pError = tr("cannot write an Ed25519 key");
        return false;
    }
    if (!writeKeyFile(privatePath, bioBytes(pPrivate.get()), 0600, pError))
        return false;
    if (!writeKeyFile(publicPath, bioBytes(pPublic.get()), 0644, pError)) {
        // Without its public half the private key would only block the name for another attempt.
        QFile::remove(privatePath);
        return false;
    }
    // The pair's names stay after a power loss too.
    QString reason;
    if (KQ::Utils::WholeFile::syncFolder(QFileInfo(publicPath).absolutePath(), &reason))
        return true;
    *pError = QStringLiteral("%1: %2").arg(QFileInfo(publicPath).absolutePath(), reason);
    return false;
}

// The public key in the line is derived from the private key, so the two cannot disagree.
// *pSignature is assigned on success only.
bool PackageSignature::sign(
    const QString &keyPath, const QByteArray &message, QByteArray *pSignature, QString *pError)
{
    const Key pKey = readPrivateKey(keyPath, pError);
    if (!pKey)
        return false;
    const QByteArray rawKey = rawPublicKey(pKey.get());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pContext(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    QByteArray signature(SignatureLength, Qt::Uninitialized);
    size_t nLength = size_t(signature.size());
    if (!pContext || EVP_DigestSignInit(pContext.get(), nullptr, nullptr, nullptr, pKey.get()) != 1
        || EVP_DigestSign(pContext.get(), reinterpret_cast<unsigned char *>(signature.data()), &nLength,
               reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()))
            != 1) {
        *pError = tr("%1: the key does not sign").arg(keyPath);
        return false;
    }
    *pSignature = "ed25519 " + rawKey.toBase64() + ' ' + signature.toBase64() + '\n';
    return true;
}

PackageSignature::Check PackageSignature::verify(
    const QByteArray &message, const QByteArray &signature, const QString &trustFolder)
{
    // trimmed drops the newline that sign appends. Fields are separated by exactly one space: a
    // doubled space yields an empty fourth field and the line is refused.
    const QList<QByteArray> fields = signature.trimmed().split(' ');
    // fromBase64 skips characters that are not Base64 instead of failing, so the length checks
    // below are what catches a mangled field.
    const QByteArray rawKey = fields.size() == 3 ? QByteArray::fromBase64(fields.at(1)) : QByteArray();
    const QByteArray bytes = fields.size() == 3 ? QByteArray::fromBase64(fields.at(2)) : QByteArray();
    if (fields.size() != 3 || fields.at(0) != "ed25519" || rawKey.size() != PublicKeyLength
        || bytes.size() != SignatureLength)
        return {Verdict::BadSignature, {}, tr("the signature file does not read")};
    QList<TrustedKey> keys;
    QString problem;
    if (!readTrustedKeys(trustFolder, &keys, &problem))
        return {Verdict::BadSignature, {}, problem};
    const auto trusted = std::find_if(
        keys.cbegin(), keys.cend(), [&](const TrustedKey &key) { return key.rawKey == rawKey; });
    const QString name = trusted == keys.cend() ? QString() : trusted->name;
    // Also true for a trusted file called just .pub, whose base name is empty: a signer without a
    // name is not accepted.
    if (name.isEmpty()) {
        return {Verdict::UntrustedKey, {},
            tr("signed by a key that is not trusted (none of the keys in %1); put its public key (.pub) "
               "there, or name the folder that holds it with --trust DIR")
                .arg(QDir::toNativeSeparators(trustFolder))};
    }
    if (!signatureVerifies(rawKey, bytes, message))
        return {Verdict::BadSignature, {}, tr("the signature by %1 does not verify").arg(name)};
    return {Verdict::Signed, name, {}};
}

// Goes by file names alone, so a *.pub that holds no usable key still makes signatures required.
// The empty path is tested first because QDir would take it for the current directory.
bool PackageSignature::holdsKeys(const QString &trustFolder)
{
    return !trustFolder.isEmpty() && !keyFileNames(trustFolder).isEmpty();
}

PackageSignature::Check PackageSignature::requiredCheck(
    const QString &packageName, const QString &trustFolder)
{
    return {Verdict::SignatureRequired, {},
        tr("%1 is not signed; the trust folder %2 requires a signature")
            .arg(packageName, QDir::toNativeSeparators(trustFolder))};
}

// NotSigned is not a refusal by itself; where a signature is required, requiredCheck supplies
// SignatureRequired instead.
bool PackageSignature::Check::isRefused() const
{
    return verdict == Verdict::BadSignature || verdict == Verdict::UntrustedKey
        || verdict == Verdict::SignatureRequired;
}

QString PackageSignature::defaultTrustFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/zephon/trusted-keys");
}

// Falls back to the default when there is no application object, or the property is unset or
// empty.
QString PackageSignature::trustFolder()
{
    const QString folder = QCoreApplication::instance()
        ? QCoreApplication::instance()->property("TrustedKeysFolder").toString()
        : QString();
    return folder.isEmpty() ? defaultTrustFolder() : folder;
}

// False without an application object or with the property unset, so accepting unsigned packages
// has to be switched on.
bool PackageSignature::unsignedAllowed()
{
    return QCoreApplication::instance()
        && QCoreApplication::instance()->property("AllowUnsignedPackages").toBool();
}

} // namespace Internal
} // namespace FirmwareCfg

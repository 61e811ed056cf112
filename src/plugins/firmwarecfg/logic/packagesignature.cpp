#include "packagesignature.h"

#include <utils/wholefile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QVariant>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <memory>

namespace FirmwareCfg {
namespace Internal {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Bio = std::unique_ptr<BIO, decltype(&BIO_free)>;

const int PublicKeyLength = 32;
const int SignatureLength = 64;
// A PEM key is a few hundred bytes; a larger file in the trust folder is not a key.
const qint64 MaxKeyFileSize = 64 * 1024;

QByteArray bioBytes(BIO *pBio)
{
    char *pData = nullptr;
    const long nLength = BIO_get_mem_data(pBio, &pData);
    return QByteArray(pData, int(nLength));
}

QByteArray readSmallFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaxKeyFileSize)
        return {};
    return file.read(MaxKeyFileSize);
}

Key readPublicKey(const QByteArray &pem)
{
    Bio pBio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    return Key(PEM_read_bio_PUBKEY(pBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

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

// Written by its owner alone from the start: the key is never on disk with wider rights.
bool writePrivateFile(const QString &path, const QByteArray &content, QString *pError)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        *pError
            = PackageSignature::tr("%1: cannot create the key file: %2").arg(path, qt_error_string(errno));
        return false;
    }
    // A short write is retried for the rest; a failed one, a failed sync or close is the reason.
    qint64 nWritten = 0;
    while (nWritten < content.size()) {
        const ssize_t nStep = ::write(fd, content.constData() + nWritten, size_t(content.size() - nWritten));
        if (nStep < 0 && errno == EINTR)
            continue;
        if (nStep <= 0)
            break;
        nWritten += nStep;
    }
    const bool bWritten = nWritten == content.size() && ::fsync(fd) == 0;
    const int nError = errno;
    const bool bClosed = ::close(fd) == 0;
    if (!bWritten || !bClosed) {
        *pError = PackageSignature::tr("%1: cannot write the key file: %2")
                      .arg(path, qt_error_string(bWritten ? errno : nError));
        QFile::remove(path);
        return false;
    }
    return true;
}

bool writePublicFile(const QString &path, const QByteArray &content, QString *pError)
{
    QFile file(path);
    if (file.exists()) {
        *pError = PackageSignature::tr("%1: a file of that name is there").arg(path);
        return false;
    }
    QString reason;
    if (!KQ::Utils::WholeFile::write(path, content, &reason)) {
        *pError = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    }
    return true;
}

// The trusted key whose raw public key is rawKey: its name, or empty.
QString trustedKeyName(const QByteArray &rawKey, const QString &trustFolder)
{
    const QFileInfoList keys
        = QDir(trustFolder).entryInfoList({QStringLiteral("*.pub")}, QDir::Files, QDir::Name);
    for (const QFileInfo &keyFile : keys) {
        const Key pKey = readPublicKey(readSmallFile(keyFile.filePath()));
        if (!rawKey.isEmpty() && rawPublicKey(pKey.get()) == rawKey)
            return keyFile.completeBaseName();
    }
    return {};
}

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
    const Key pKey(pRawKey, EVP_PKEY_free);
    Bio pPrivate(BIO_new(BIO_s_mem()), BIO_free);
    Bio pPublic(BIO_new(BIO_s_mem()), BIO_free);
    if (PEM_write_bio_PrivateKey(pPrivate.get(), pKey.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1
        || PEM_write_bio_PUBKEY(pPublic.get(), pKey.get()) != 1) {
        *pError = tr("cannot write an Ed25519 key");
        return false;
    }
    if (!writePrivateFile(privatePath, bioBytes(pPrivate.get()), pError))
        return false;
    if (!writePublicFile(publicPath, bioBytes(pPublic.get()), pError)) {
        QFile::remove(privatePath);
        return false;
    }
    return true;
}

bool PackageSignature::sign(
    const QString &keyPath, const QByteArray &message, QByteArray *pSignature, QString *pError)
{
    const QByteArray pem = readSmallFile(keyPath);
    Bio pBio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    const Key pKey(PEM_read_bio_PrivateKey(pBio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    const QByteArray rawKey = rawPublicKey(pKey.get());
    if (rawKey.isEmpty()) {
        *pError = tr("%1: not an Ed25519 private key").arg(keyPath);
        return false;
    }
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
    const QList<QByteArray> fields = signature.trimmed().split(' ');
    const QByteArray rawKey = fields.size() == 3 ? QByteArray::fromBase64(fields.at(1)) : QByteArray();
    const QByteArray bytes = fields.size() == 3 ? QByteArray::fromBase64(fields.at(2)) : QByteArray();
    if (fields.size() != 3 || fields.at(0) != "ed25519" || rawKey.size() != PublicKeyLength
        || bytes.size() != SignatureLength)
        return {Verdict::BadSignature, {}, tr("the signature file does not read")};
    const QString name = trustedKeyName(rawKey, trustFolder);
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

QString PackageSignature::defaultTrustFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QLatin1String("/zephon/trusted-keys");
}

QString PackageSignature::trustFolder()
{
    const QString folder = QCoreApplication::instance()
        ? QCoreApplication::instance()->property("TrustedKeysFolder").toString()
        : QString();
    return folder.isEmpty() ? defaultTrustFolder() : folder;
}

} // namespace Internal
} // namespace FirmwareCfg

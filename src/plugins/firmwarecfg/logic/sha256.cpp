/*
 * Wraps a libcrypto digest context that is ready for data from construction on. addData() may be
 * called any number of times, and result() finishes the digest and starts afresh, so one object
 * can hash several inputs in turn.
 */
#include "sha256.h"

#include <openssl/evp.h>

namespace FirmwareCfg {
namespace Internal {

struct Sha256::Context
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> pMd {EVP_MD_CTX_new(), EVP_MD_CTX_free};
};

Sha256::Sha256()
    : m_pContext(std::make_unique<Context>())
{
    reset();
}

// Defined here because unique_ptr can only delete a complete Context.
Sha256::~Sha256() = default;

void Sha256::reset()
{
    EVP_DigestInit_ex(m_pContext->pMd.get(), EVP_sha256(), nullptr);
}

void Sha256::addData(const char *pData, qint64 nSize)
{
    if (nSize > 0)
        EVP_DigestUpdate(m_pContext->pMd.get(), pData, size_t(nSize));
}

QByteArray Sha256::result()
{
    // The buffer fits the largest digest libcrypto knows and is then cut to the length reported.
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int nLength = 0;
    EVP_DigestFinal_ex(m_pContext->pMd.get(), reinterpret_cast<unsigned char *>(digest.data()), &nLength);
    digest.truncate(int(nLength));
    reset();
    return digest;
}

QByteArray Sha256::of(const QByteArray &data)
{
    Sha256 hash;
    hash.addData(data.constData(), data.size());
    return hash.result();
}

} // namespace Internal
} // namespace FirmwareCfg

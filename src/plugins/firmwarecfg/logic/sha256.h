#pragma once

#include <QByteArray>

#include <memory>

namespace FirmwareCfg {
namespace Internal {

/**
 * SHA-256 of bytes handed in piece by piece, at the speed of the machine's libcrypto: a package's
 * files and an image on its way to the device are hashed as they are read, never read twice.
 */
class Sha256
{
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;

    void reset();
    void addData(const char *pData, qint64 nSize);
    // The 32 bytes of the digest of everything added since the last reset.
    QByteArray result();

    static QByteArray of(const QByteArray &data);

private:
    struct Context;
    std::unique_ptr<Context> m_pContext;
};

} // namespace Internal
} // namespace FirmwareCfg

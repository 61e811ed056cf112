#pragma once

#include <QByteArray>
#include <QList>

namespace DeviceSim {

/**
 * One part of a received multipart body: its headers as parsed, its size and the SHA-256 of
 * its bytes (hex).
 */
struct ReceivedPart
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    qint64 size = 0;
    QByteArray sha256;
};

// The first of parts with this name; null when there is none.
const ReceivedPart *findPart(const QList<ReceivedPart> &parts, const QByteArray &name);

/**
 * What the simulated device received with one upload, and how it answered.
 */
struct UploadRecord
{
    QByteArray contentType; // the request's Content-Type, as sent
    qint64 bodySize = 0; // bytes of the multipart body
    QList<ReceivedPart> parts;
    QByteArray requestText; // the whole "text" part
    int status = 0; // 0: the connection was reset instead
    QByteArray answer;
    // When the request's headers had arrived and when its body had been read, in ms since the
    // simulator started: the time the transfer itself took.
    qint64 msBegun = 0;
    qint64 msRead = 0;

    // The boundary named by contentType, without quotes.
    QByteArray boundary() const;
    // The first part with this name; a default part when there is none.
    ReceivedPart part(const QByteArray &name) const;
};

} // namespace DeviceSim

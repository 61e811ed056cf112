#pragma once

#include <devicesim/simulator.h>

#include <QByteArray>
#include <QHttpPart>
#include <QString>

#include <memory>

/**
 * A simulated network-path device for a test, on a loopback address of the test's own, with
 * timings short enough for a test; and the image and request document a test uploads to it:
 * a device with a main controller, a backplane, one input and one output card.
 */
class SimulatorFixture
{
public:
    // Fast sections (a quarter of a second each) and a short restart.
    static DeviceSim::SimulatorOptions options(const QString &address);
    // A started simulator; null, with a warning, when it cannot listen.
    static std::unique_ptr<DeviceSim::Simulator> start(const DeviceSim::SimulatorOptions &options);

    // Writes an image whose header lists the device's models and sections, followed by
    // nPayloadSize bytes of deterministic payload. False when it could not be written.
    static bool writeImage(const QString &path, qint64 nPayloadSize);
    // The request document for every section of the image, as the page writes it.
    static QByteArray requestDocument();
    // The number of sections requestDocument() names.
    static int requestedSections();
    // A part of a multipart form upload, named and with a file name, as the page's client sends it.
    static QHttpPart formPart(const char *name, const char *fileName, const QByteArray &body);
    // SHA-256 (hex) of the file at path; empty when it cannot be read.
    static QByteArray sha256(const QString &path);
};

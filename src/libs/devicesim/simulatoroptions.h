#pragma once

#include "connectiondeadlines.h"

#include <QString>

namespace DeviceSim {

/**
 * A section the simulated device fails to write: the first section of the request whose code
 * (and group, when given) matches stops at atRate and reports result from then on.
 */
struct SectionFault
{
    QString part; // "mainControl", "backPlane", "inputCard", "outputCard"; empty for any group
    int code = -1; // -1: no section fails
    int atRate = 50;
    int result = -3;
};

/**
 * How a simulated network-path device behaves: where it listens, how fast it upgrades, how
 * long it restarts, how long it waits on its clients, and the faults it shows.
 */
struct SimulatorOptions
{
    // A section takes 100000 / ratePerSecond ms: at the highest rate one millisecond, the finest
    // step of the device's clock.
    static constexpr int MaxRatePerSecond = 100000;
    // Far above any delay a test or a device shows, and far from overflowing a time stamp.
    static constexpr int MaxDelayMs = 10 * 60 * 1000;

    QString address = QStringLiteral("127.0.0.2");
    quint16 port = 8080;
    int ratePerSecond = 20; // percent of one section written per second
    int restartMs = 5000; // after reporting the end the device answers nothing for this long
    // Threads that serve the device's connections; 0 for the server's default. Many devices in
    // one process each take a few: a client holds an upload, a poll and an idle connection.
    int workers = 0;
    // How long the device waits on an idle or slow client.
    ConnectionDeadlines deadlines;

    SectionFault failSection;
    int uploadStatus = 0; // non-zero: every upload is read and answered with this status
    bool bUploadReset = false; // the upload connection is reset once the image starts to arrive
    bool bUploadStall = false; // the device stops reading once the image starts to arrive
    int pollDelayMs = 0; // every progress poll is answered this much later
    // From the Nth progress poll (counting from 1) on, polls are reset for a moment, so that the
    // client's immediate resends of that poll are reset too; 0 for none.
    int resetPoll = 0;
    int notJsonPoll = 0; // the Nth progress poll (counting from 1) is answered with text that is no JSON
    bool bNeverEnd = false; // the last section stays at 99 % and the upgrade never ends
    bool bNoComeback = false; // after reporting the end the device never answers again
};

} // namespace DeviceSim

/*
 * Builds a synthetic site description as JSON text, and keeps the event loop turning while a
 * benchmark waits for a condition. The site's card catalogue and its slot list draw on the same
 * two model ids, so each slot refers to a card that the catalogue names. The two parts share no
 * state.
 */
#include "benchsite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>
#include <cstdlib>

namespace Bench {

namespace {
constexpr int InputModelId = 0x1A;
constexpr int OutputModelId = 0x3A;

QJsonArray catalogue(int nModelId, const QString &name)
{
    return QJsonArray {QJsonObject {{QStringLiteral("modelId"), nModelId}, {QStringLiteral("name"), name}}};
}
} // namespace

QByteArray processorSite(int nInputCards, int nOutputCards, const QJsonObject &timing)
{
    QJsonArray slotList;
    // Positions run on without a gap, inputs first. With 2 input and 3 output cards, positions 0
    // and 1 get type 2 and positions 2 to 4 get type 3, which agrees with the outputFirstSlot of 2
    // in the config below.
    for (int i = 0; i < nInputCards + nOutputCards; ++i)
        slotList.append(
            QJsonObject {{QStringLiteral("type"), i < nInputCards ? 2 : 3}, {QStringLiteral("pos"), i},
                {QStringLiteral("modelId"), i < nInputCards ? InputModelId : OutputModelId}});
    const QJsonObject device {{QStringLiteral("description"), QStringLiteral("Bench processor")},
        {QStringLiteral("ip"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("sn"), QStringLiteral("BENCH-1")}, {QStringLiteral("modelId"), 0x2101},
        {QStringLiteral("active"), true},
        {QStringLiteral("config"),
            QJsonObject {{QStringLiteral("inputFirstSlot"), 0},
                {QStringLiteral("inputSlotCount"), nInputCards},
                {QStringLiteral("outputFirstSlot"), nInputCards},
                {QStringLiteral("outputSlotCount"), nOutputCards}}},
        {QStringLiteral("slots"), slotList}};
    const QJsonObject site {{QStringLiteral("timing"), timing},
        {QStringLiteral("cards"),
            QJsonObject {{QStringLiteral("input"), catalogue(InputModelId, QStringLiteral("HDMI 4K Input"))},
                {QStringLiteral("output"), catalogue(OutputModelId, QStringLiteral("RJ45 Output"))}}},
        {QStringLiteral("devices"), QJsonArray {device}}};
    return QJsonDocument(site).toJson();
}

void waitFor(const std::function<bool()> &condition, const char *what)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 30000) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(QCoreApplication::applicationName()), what);
            std::exit(1);
        }
        // Returns early when nothing is pending, so the loop polls without sleeping. The 10 ms
        // limit keeps a steady stream of events from holding off the next look at the condition
        // and the deadline.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
}

} // namespace Bench

/*
 * Plays the device over HTTP: uploads start a simulated upgrade, and polls read its progress from
 * the time elapsed since then. An upload is streamed through MultipartBody into MultipartUpload,
 * judged, answered and recorded; an accepted one creates the run that later polls report on. The
 * poll that first reports the end begins the restart, during which requests to both paths are
 * reset. Handlers run on server threads and share the run, the restart state and the histories
 * under one mutex. stop() wakes the handlers that wait before it joins the server thread.
 */
#include "simulator.h"

#include <cerrno>
#include <cstring>

#include "boundedserver.h"
#include "connections.h"
#include "imageheader.h"
#include "multipartbody.h"
#include "multipartupload.h"
#include "portholder.h"
#include "requestdocument.h"
#include "upgraderun.h"

#include <httplib.h>

#include <QElapsedTimer>
#include <QLoggingCategory>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace DeviceSim {

Q_LOGGING_CATEGORY(lcDeviceSim, "corvale.devicesim")

namespace {

// HTTP clients resend a request whose connection drops before any reply, at once and a few
// times; a reset poll stays failed only if those resends meet a reset too.
constexpr qint64 msResetWindow = 500;

QByteArray headerValue(const httplib::Request &request, const char *pName)
{
    return QByteArray::fromStdString(request.get_header_value(pName));
}

// One entry goes for each one added, which holds the bound as long as the list grows only through
// here: with nKept 100, the 101st entry pushes out the first.
template<class T> void keepLast(QList<T> &history, const T &entry, int nKept)
{
    history.append(entry);
    if (history.size() > nKept)
        history.removeFirst();
}

void answer(httplib::Response &response, int nStatus, const QByteArray &body)
{
    response.status = nStatus;
    response.set_content(body.toStdString(), "text/plain");
}

} // namespace

// The state and request handlers behind Simulator. Several handlers may run at once, so what they
// change is kept below the mutex; the options are const and are read without it.
class SimulatorPrivate
{
public:
    SimulatorPrivate(Simulator *q, const SimulatorOptions &options)
        : q(q)
        , options(options)
    { }

    void route(httplib::Server &server);
    void servePoll(const httplib::Request &request, httplib::Response &response);
    void serveUpload(
        const httplib::Request &request, httplib::Response &response, const httplib::ContentReader &reader);
    bool readUpload(const httplib::Request &request, const httplib::ContentReader &reader,
        const QByteArray &boundary, MultipartUpload *pUpload, bool *pbReset);
    void judgeUpload(const MultipartUpload &upload, UploadRecord *pRecord);
    QByteArray progressDocument(bool *pbEnd);
    bool isRestarting(qint64 msNow);
    // Waits nMs (forever for a negative value); false when the simulator stops meanwhile.
    bool waitUnlessStopping(int nMs);
    void keep(UploadRecord record);

    Simulator *q;
    const SimulatorOptions options;
    std::unique_ptr<httplib::Server> pServer;
    std::thread serverThread;
    // Started before the server thread exists and then only read; the time stamps below are
    // milliseconds on it.
    QElapsedTimer clock;

    // Not recursive: a method that locks it must not be called with it held. isRestarting() is the
    // one that expects its caller to hold it.
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool bStopping = false;
    std::optional<UpgradeRun> run;
    qint64 msRunStart = 0;
    bool bRestarting = false;
    qint64 msRestartEnd = 0;
    // -1 until the poll to reset has come, as 0 is a valid time.
    qint64 msResetPoll = -1;
    QList<UploadRecord> uploads;
    qint64 nUploads = 0;
    QList<qint64> pollTimes;
    qint64 nPolls = 0;
};

void SimulatorPrivate::route(httplib::Server &server)
{
    // The library's default (SO_REUSEPORT) lets a second device bind a taken address, and the
    // kernel then deals the client's connections out between the two. A quick rebind after a
    // stop is all we want.
    server.set_socket_options([](socket_t nSocket) {
        const int nYes = 1;
        ::setsockopt(nSocket, SOL_SOCKET, SO_REUSEADDR, &nYes, sizeof nYes);
    });
    server.Get("/getUpgradeRate", [this](const httplib::Request &request, httplib::Response &response) {
        servePoll(request, response);
    });
    // Registered with a content reader, so that the handler gets the body piece by piece instead
    // of whole in memory.
    server.Post("/uploadUpgrade",
        [this](const httplib::Request &request, httplib::Response &response,
            const httplib::ContentReader &reader) { serveUpload(request, response, reader); });
    server.set_logger([](const httplib::Request &request, const httplib::Response &response) {
        if (response.status == 404)
            qCDebug(lcDeviceSim, "%s %s answered 404", request.method.c_str(), request.path.c_str());
    });
}

// Call with the mutex held, since it also ends the restart. With restartMs 5000 and the end
// reported at 12000, a request at 16999 still finds the device down; one at 17000 drops the run,
// and a poll then reads "[]".
bool SimulatorPrivate::isRestarting(qint64 msNow)
{
    if (!bRestarting)
        return false;
    if (options.bNoComeback || msNow < msRestartEnd)
        return true;
    // Back from the restart as a device that knows of no upgrade.
    bRestarting = false;
    run.reset();
    return false;
}

bool SimulatorPrivate::waitUnlessStopping(int nMs)
{
    // The wait releases the lock, so other handlers go on and stop() can set the flag.
    std::unique_lock<std::mutex> lock(mutex);
    const auto isStopping = [this] { return bStopping; };
    if (nMs < 0) {
        stopping.wait(lock, isStopping);
        return false;
    }
    return !stopping.wait_for(lock, std::chrono::milliseconds(nMs), isStopping);
}

QByteArray SimulatorPrivate::progressDocument(bool *pbEnd)
{
    std::lock_guard<std::mutex> lock(mutex);
    // pbEnd is left as it was here, so the caller has to set it to false beforehand.
    if (!run)
        return QByteArrayLiteral("[]");
    const qint64 msNow = clock.elapsed();
    const qint64 msElapsed = msNow - msRunStart;
    // Only the first document that reports the end starts the restart; a poll that was
    // already under way may still report it once more.
    *pbEnd = run->isFinished(msElapsed) && !bRestarting;
    if (*pbEnd) {
        bRestarting = true;
        msRestartEnd = msNow + options.restartMs;
    }
    return run->progressDocument(msElapsed);
}

void SimulatorPrivate::servePoll(const httplib::Request &request, httplib::Response &response)
{
    qint64 nPoll = 0;
    bool bDown = false;
    bool bReset = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const qint64 msNow = clock.elapsed();
        // Noted before any fault or delay, so polls that are reset count as well.
        keepLast(pollTimes, msNow, Simulator::MaxKeptPollTimes);
        nPoll = ++nPolls;
        bDown = isRestarting(msNow);
        if (nPoll == options.resetPoll)
            msResetPoll = msNow;
        // If the chosen poll comes at 2000, each poll up to 2499 is reset and one at 2500 is
        // served again. A resetPoll of 0 matches none, as counting starts at 1.
        bReset = msResetPoll >= 0 && msNow - msResetPoll < msResetWindow;
    }
    if (bDown || bReset) {
        qCDebug(lcDeviceSim, "GET /getUpgradeRate poll %lld %s", nPoll,
            bDown ? "while restarting: reset" : "reset");
        Connections::reset(request);
        return;
    }
    // A device switched off while it makes a poll wait answers it no more.
    if (options.pollDelayMs > 0 && !waitUnlessStopping(options.pollDelayMs)) {
        Connections::reset(request);
        return;
    }

    // Leaves before progressDocument(), so this poll cannot use up the report of the end that
    // starts the restart.
    if (nPoll == options.notJsonPoll) {
        answer(response, 200, QByteArrayLiteral("busy"));
        qCDebug(lcDeviceSim, "GET /getUpgradeRate poll %lld answered 200 with no JSON", nPoll);
        return;
    }
    bool bEnd = false;
    const QByteArray body = progressDocument(&bEnd);
    response.set_content(body.toStdString(), "application/json");
    qCDebug(lcDeviceSim, "GET /getUpgradeRate poll %lld answered 200 %s", nPoll, body.constData());
    // The mutex is free again by now, so a directly connected slot may call the getters. It must
    // not call stop(), which would wait for the very thread the slot runs on.
    if (bEnd)
        emit q->sig_upgradeFinished();
}

// The library would parse a multipart body itself, a byte at a time; the device takes the body
// as it arrives and parses it in large blocks. Its Content-Type (kept in the record) is what
// makes the library parse: the request is the library's own object, handed over as const.
static void takeBodyRaw(const httplib::Request &request)
{
    const_cast<httplib::Request &>(request).headers.erase("Content-Type");
}

bool SimulatorPrivate::readUpload(const httplib::Request &request, const httplib::ContentReader &reader,
    const QByteArray &boundary, MultipartUpload *pUpload, bool *pbReset)
{
    // Nothing of the body has been read at this point; the caller closes the connection after its
    // answer.
    if (boundary.isEmpty())
        return false;
    MultipartBody body(boundary, pUpload);
    const auto appendData = [this, &request, &body, pUpload, pbReset](const char *pData, size_t nLength) {
        if (!body.append(pData, static_cast<qint64>(nLength)))
            return false;
        // Looked at after the append, as it takes the part's head to know that the image has
        // begun. A stall lasts until the simulator stops and comes before a reset if both are set.
        if (pUpload->isReceivingImage() && options.bUploadStall) {
            qCDebug(lcDeviceSim, "POST /uploadUpgrade stalls");
            waitUnlessStopping(-1);
            return false;
        }
        if (pUpload->isReceivingImage() && options.bUploadReset) {
            Connections::reset(request);
            *pbReset = true;
            return false;
        }
        return true;
    };
    takeBodyRaw(request);
    const bool bRead = reader(appendData);
    // finish() stands first so that it runs even when the reader broke off. Both must hold: the
    // transfer was complete and the body ended with its close delimiter.
    return body.finish() && bRead;
}

void SimulatorPrivate::judgeUpload(const MultipartUpload &upload, UploadRecord *pRecord)
{
    QString reason;
    RequestDocument request;
    ImageHeader header;
    // The body has been read by now, so a forced status still leaves a record with its parts and
    // digests.
    if (options.uploadStatus != 0) {
        pRecord->status = options.uploadStatus;
        pRecord->answer = QByteArrayLiteral("upload refused");
        return;
    }
    // The first check to fail ends the chain and its reason becomes the answer. Acceptance hangs
    // on the reason being empty, not on the return values, so a failing check has to set one.
    if (!upload.hasPart("text"))
        reason = QStringLiteral("the upload has no \"text\" part");
    else if (RequestDocument::read(upload.requestText(), &request, &reason)
        && upload.readImageHeader(&header, &reason))
        header.carries(request, &reason);
    if (!reason.isEmpty()) {
        pRecord->status = 400;
        pRecord->answer = reason.toUtf8();
        return;
    }

    std::lock_guard<std::mutex> lock(mutex);
    // A new upload replaces a run still under way, and progress starts again from zero.
    run.emplace(request, options);
    msRunStart = clock.elapsed();
    pRecord->status = 200;
    pRecord->answer = QByteArrayLiteral("ok");
}

void SimulatorPrivate::serveUpload(
    const httplib::Request &request, httplib::Response &response, const httplib::ContentReader &reader)
{
    UploadRecord record;
    // Copied now because readUpload() erases the header, and the boundary is taken from this copy.
    record.contentType = headerValue(request, "Content-Type");
    record.bodySize = headerValue(request, "Content-Length").toLongLong();
    bool bDown = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        record.msBegun = clock.elapsed();
        bDown = isRestarting(record.msBegun);
    }

    MultipartUpload upload;
    bool bReset = bDown;
    if (bDown) {
        Connections::reset(request);
    } else if (!request.is_multipart_form_data()) {
        // Read and discarded, so that the next request on the same connection does not begin in
        // the middle of this body.
        reader([](const char *, size_t) { return true; });
        record.status = 400;
        record.answer = QByteArrayLiteral("not a multipart/form-data request");
    } else if (!readUpload(request, reader, record.boundary(), &upload, &bReset)) {
        record.status = 400;
        record.answer = QByteArrayLiteral("the multipart body does not read");
        // What is left of the body is no next request.
        BoundedServer::closeAfterAnswer(response);
    } else {
        judgeUpload(upload, &record);
    }
    record.parts = upload.parts();
    record.requestText = upload.requestText().left(Simulator::MaxKeptRequestText);
    // Comes after the branches above because a reset during the read has also been marked there as
    // an unreadable body; that status and answer are replaced.
    if (bReset) {
        // A reset connection carries no answer.
        record.status = 0;
        record.answer = QByteArrayLiteral("reset");
    } else {
        answer(response, record.status, record.answer);
    }

    const ReceivedPart image = record.part("file");
    qCDebug(lcDeviceSim, "POST /uploadUpgrade %lld bytes, file %lld bytes sha256 %s answered %d %s",
        record.bodySize, image.size, image.sha256.constData(), record.status, record.answer.constData());
    // Done before the handler returns and the library sends the answer, so a client that has its
    // answer finds its upload in uploads().
    keep(record);
}

void SimulatorPrivate::keep(UploadRecord record)
{
    std::lock_guard<std::mutex> lock(mutex);
    record.msRead = clock.elapsed();
    keepLast(uploads, record, Simulator::MaxKeptUploads);
    ++nUploads;
}

Simulator::Simulator(const SimulatorOptions &options, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<SimulatorPrivate>(this, options))
{ }

Simulator::~Simulator()
{
    // A std::thread destroyed while joinable ends the program, and the handlers use this object
    // until they are joined.
    stop();
}

// What to do about an address another process holds: stop that process, named where the system
// shows it.
QString Simulator::addressInUseHint(int nError) const
{
    if (nError != EADDRINUSE)
        return {};
    const QString holder = PortHolder::describe(d->options.address, d->options.port);
    return holder.isEmpty()
        ? tr("; stop the other simulator or demo host that listens there, or use another address")
        : tr("; %1 listens there: stop it, or use another address").arg(holder);
}

bool Simulator::start(QString *pError)
{
    if (d->pServer)
        return true;
    // A negative worker count would turn into a huge size_t; it becomes 0, the server's default.
    auto pServer = std::make_unique<BoundedServer>(
        "/uploadUpgrade", size_t(qMax(0, d->options.workers)), d->options.deadlines);
    // Must precede the bind, which creates the socket and applies the socket options set here.
    d->route(*pServer);
    if (!pServer->bindTo(d->options.address.toStdString(), d->options.port)) {
        // Saved at once, since building the message may overwrite errno.
        const int nError = errno;
        if (pError)
            *pError = tr("cannot listen on %1:%2: %3")
                          .arg(d->options.address)
                          .arg(d->options.port)
                          .arg(QString::fromLocal8Bit(std::strerror(nError)))
                + addressInUseHint(nError);
        return false;
    }

    d->clock.start();
    d->bStopping = false;
    d->pServer = std::move(pServer);
    httplib::Server *pRunning = d->pServer.get();
    // Shared with the thread, which sets it when the server loop ends, long after start() has
    // returned.
    auto pEnded = std::make_shared<std::atomic<bool>>(false);
    d->serverThread = std::thread([pRunning, pEnded] {
        pRunning->listen_after_bind();
        *pEnded = true;
    });
    // stop() only takes effect once the server loop runs.
    while (!pRunning->is_running() && !*pEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (*pEnded) {
        // The loop has ended but its thread is still to be joined, and pServer must be empty for a
        // later start().
        stop();
        if (pError)
            *pError = tr("cannot serve on %1:%2").arg(d->options.address).arg(d->options.port);
        return false;
    }
    qCDebug(lcDeviceSim, "listening on %s port %d", qPrintable(d->options.address), d->options.port);
    return true;
}

void Simulator::stop()
{
    if (!d->pServer)
        return;
    {
        // Set under the mutex so that a handler about to wait cannot miss the notification between
        // its test of the flag and its sleep.
        std::lock_guard<std::mutex> lock(d->mutex);
        d->bStopping = true;
    }
    d->stopping.notify_all();
    d->pServer->stop();
    Connections::shutdownAll(d->options.address.toStdString(), d->options.port);
    // The thread uses the server through a plain pointer, so the server is destroyed only after
    // the join.
    d->serverThread.join();
    d->pServer.reset();
}

bool Simulator::isRunning() const
{
    return d->pServer != nullptr;
}

const SimulatorOptions &Simulator::options() const
{
    return d->options;
}

QList<UploadRecord> Simulator::uploads() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->uploads;
}

qint64 Simulator::uploadCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->nUploads;
}

QList<qint64> Simulator::pollTimes() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->pollTimes;
}

qint64 Simulator::pollCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->nPolls;
}

} // namespace DeviceSim

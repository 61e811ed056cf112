#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

/**
 * An HTTP device of the tests' own that misbehaves on purpose, on a loopback address: it answers
 * the upload and each progress poll exactly as scripted, holds connections open, or streams an
 * endless answer. It reads HTTP itself and shares no code with the project's simulator or
 * client, so that a fault on either side shows instead of cancelling out.
 */
class ScriptedDevice : public QObject
{
    Q_OBJECT

public:
    // One scripted answer.
    struct Answer
    {
        enum class Kind { Reply, Hold, Endless, Offline };
        Kind kind = Kind::Reply;
        int nStatus = 200;
        QByteArray body;
        int nOfflineMs = 0;

        static Answer reply(const QByteArray &body, int nStatus = 200)
        {
            return {Kind::Reply, nStatus, body};
        }
        // Takes the request and never answers.
        static Answer hold() { return {Kind::Hold, 0, {}}; }
        // A 200 whose body announces a gibibyte and streams it for as long as the peer reads.
        static Answer endless() { return {Kind::Endless, 200, {}}; }
        // Resets the request's connection and refuses every connection for ms, as a device
        // whose network blips or which restarts.
        static Answer offline(int nMs) { return {Kind::Offline, 0, {}, nMs}; }
    };

    // A request for one input card with two sections of one second each: a device given it must
    // finish within 2 s and one silence limit.
    static QByteArray shortRequest();
    // A progress document for that card: the document's result, both sections' rate, and the
    // first section's result (the second's is 1).
    static QByteArray progress(
        const QByteArray &result, const QByteArray &rate = "50", const QByteArray &sectionResult = "1");

    explicit ScriptedDevice(QObject *pParent = nullptr);
    ~ScriptedDevice() override;

    // False when the address cannot be listened on; the test must stop then.
    bool listen(const QString &address, quint16 nPort = 8080);

    void setUploadAnswer(const Answer &answer) { uploadAnswer = answer; }
    // The answer to every poll before the first upload, which asks the device's state; "[]",
    // the state of a device that knows of no upgrade, unless set.
    void setStateAnswer(const Answer &answer) { stateAnswer = answer; }
    // The polls' answers from the first upload on, in order; the last one answers every later
    // poll.
    void setPollAnswers(const QList<Answer> &answers);
    // Answers every poll held so far with this body, as a device that wakes up late would.
    void releaseHeldPolls(const QByteArray &body);

    int uploadCount() const { return nUploads; }
    // The polls answered from the first upload on.
    int pollCount() const { return nPolls; }
    int statePollCount() const { return nStatePolls; }
    // The most polls that were open at one time.
    int mostOpenPolls() const { return nMostOpenPolls; }
    // How much of an endless answer went out before the peer closed.
    qint64 endlessBytesSent() const { return nEndlessSent; }
    int openConnections() const;

private:
    struct Connection;

    void accept();
    void read(Connection *pConnection);
    void answer(Connection *pConnection, const Answer &answer);
    void streamEndless(Connection *pConnection);
    void closed(Connection *pConnection);
    void goOffline(Connection *pConnection, int nMs);

    QTcpServer server;
    QHostAddress address;
    quint16 nPort = 0;
    QList<Connection *> connections;
    Answer uploadAnswer = Answer::reply("ok");
    QList<Answer> pollAnswers {Answer::reply("[]")};
    Answer stateAnswer = Answer::reply("[]");
    int nUploads = 0;
    int nPolls = 0;
    int nStatePolls = 0;
    int nMostOpenPolls = 0;
    qint64 nEndlessSent = 0;
};

#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QFileDialog;
class QMessageBox;

namespace Zephon {
namespace Host {

/**
 * Answers the modal dialogs of a scripted session as an operator would, from within the
 * dialog's own event loop: a message box is recorded and then answered — a box that asks yes
 * or no by the session's answer, any other box with its default button —, a file dialog gets
 * the path it was given and is accepted, and anything else is cancelled. A message box is
 * announced before it is answered, while the operator would see it.
 */
class DialogResponder : public QObject
{
    Q_OBJECT

public:
    struct MessageBoxRecord
    {
        QString strTitle;
        QString strText;
        QString strInformativeText;
        QString strAnswer;
        // The box asked yes or no and took the session's answer, yes or not.
        bool bQuestion = false;
        bool bYes = false;
    };

    // The n-th box that asks yes or no takes answer n, any box after them the last answer.
    explicit DialogResponder(const QList<bool> &answers, QObject *parent = nullptr);

    // The next file dialog is answered with path; without one a file dialog is cancelled.
    void setFilePath(const QString &path) { strFilePath = path; }
    // Takes back a path no file dialog asked for; true when there was one.
    bool takeUnusedFilePath();
    // The file dialog that did not take its path, and why; empty when none.
    QString failure() const { return strFailure; }

    QList<MessageBoxRecord> messageBoxes() const { return records; }

    // Cancels every modal dialog that is open.
    static void rejectOpenDialogs();

signals:
    // A message box is shown and about to be answered.
    void messageBoxShown(QMessageBox *pBox);

private:
    void slot_poll();
    void answer(QWidget *pModal);
    void answerMessageBox(QMessageBox *pBox);
    void answerFileDialog(QFileDialog *pDialog);
    static void reject(QWidget *pModal);

    const QList<bool> answers;
    int nQuestions = 0;
    QTimer poll;
    QList<QPointer<QWidget>> answering;
    bool bAnswerScheduled = false;
    QString strFilePath;
    QString strFailure;
    QList<MessageBoxRecord> records;
};

} // namespace Host
} // namespace Zephon

#pragma once

#include "modalanswerer.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>

class QFileDialog;
class QMessageBox;

namespace Zephon {
namespace Host {

/**
 * What a scripted session answers the modal dialogs it meets, as an operator would; the
 * answerer gives the answers. A message box is recorded and then answered — a box that asks yes
 * or no by the session's answer, any other box with its default button —, a file dialog gets
 * the path it was given, and anything else is cancelled. A message box is announced before it
 * is answered, while the operator would see it.
 */
class SessionAnswers : public QObject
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

    // The n-th box that asks yes or no takes answer n, any box after them the last answer. A
    // dialog that stays open for nTimeoutMs after its answer is rejected.
    SessionAnswers(const QList<bool> &answers, int nTimeoutMs, QObject *parent = nullptr);

    // The next file dialog is answered with path; without one a file dialog is cancelled.
    void setFilePath(const QString &path) { strFilePath = path; }
    // Takes back a path no file dialog asked for; true when there was one.
    bool takeUnusedFilePath();
    // The file dialog that did not take its path, and why; empty when none.
    QString failure() const;

    QList<MessageBoxRecord> messageBoxes() const { return records; }

signals:
    // A modal dialog is shown; a message box is about to be answered.
    void dialogShown(QWidget *pModal);
    void messageBoxShown(QMessageBox *pBox);

private:
    void chooseAnswer(QWidget *pModal);
    void answerMessageBox(QMessageBox *pBox);
    void answerFileDialog(QFileDialog *pDialog);

    ModalAnswerer answerer;
    const QList<bool> answers;
    int nQuestions = 0;
    QString strFilePath;
    // What the last file dialog asked for, in the words of the page's devices.
    QString strFileDialogTakes;
    QList<MessageBoxRecord> records;
};

} // namespace Host
} // namespace Zephon

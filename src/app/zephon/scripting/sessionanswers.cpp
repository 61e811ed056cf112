/*
 * Decides the answer to each modal dialog that the answerer announces, and leaves the clicking,
 * filling and rejecting to the answerer. Message boxes are announced, recorded and then answered,
 * with a counter moving through the session's yes and no answers. A file path serves a single file
 * dialog: it is set beforehand and cleared when used or taken back.
 */
#include "sessionanswers.h"

#include <zephon/host/zephonlogging.h>

#include <QAbstractButton>
#include <QDebug>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
bool accepts(QMessageBox::ButtonRole role)
{
    return role == QMessageBox::AcceptRole || role == QMessageBox::YesRole;
}

bool refuses(QMessageBox::ButtonRole role)
{
    return role == QMessageBox::RejectRole || role == QMessageBox::NoRole;
}

// Returns the first button, in the box's own order, whose role passes the given test, or null when
// none does.
QAbstractButton *firstButton(const QMessageBox *pBox, bool (*hasRole)(QMessageBox::ButtonRole))
{
    const auto buttons = pBox->buttons();
    const auto it = std::find_if(buttons.cbegin(), buttons.cend(),
        [&](QAbstractButton *pButton) { return hasRole(pBox->buttonRole(pButton)); });
    return it == buttons.cend() ? nullptr : *it;
}

// The button Enter would press: the default one, else the first that accepts.
QAbstractButton *defaultButton(const QMessageBox *pBox)
{
    if (QAbstractButton *pDefault = pBox->defaultButton())
        return pDefault;
    if (QAbstractButton *pAccepting = firstButton(pBox, accepts))
        return pAccepting;
    return pBox->buttons().value(0);
}
} // namespace

SessionAnswers::SessionAnswers(const QList<bool> &answers, int nTimeoutMs, QObject *parent)
    : QObject(parent)
    , answerer(nTimeoutMs)
    , answers(answers)
{
    connect(&answerer, &ModalAnswerer::dialogShown, this, &SessionAnswers::chooseAnswer);
}

bool SessionAnswers::takeUnusedFilePath()
{
    const bool bUnused = !strFilePath.isEmpty();
    strFilePath.clear();
    return bUnused;
}

// The kind of package the dialog wanted is added only when the answerer reports an error, as
// strFileDialogTakes is set by successful dialogs too.
QString SessionAnswers::failure() const
{
    const QString error = answerer.errorString();
    return error.isEmpty() || strFileDialogTakes.isEmpty()
        ? error
        : QStringLiteral("%1: %2").arg(error, strFileDialogTakes);
}

void SessionAnswers::chooseAnswer(QWidget *pModal)
{
    // Sent for every kind of dialog and before any answer, so listeners run while it is still
    // open.
    emit dialogShown(pModal);
    if (auto *pBox = qobject_cast<QMessageBox *>(pModal)) {
        answerMessageBox(pBox);
    } else if (auto *pFileDialog = qobject_cast<QFileDialog *>(pModal)) {
        answerFileDialog(pFileDialog);
    } else {
        qCWarning(lcZephon).noquote() << "Cancelling the dialog" << pModal->windowTitle();
        answerer.reject();
    }
}

void SessionAnswers::answerMessageBox(QMessageBox *pBox)
{
    emit messageBoxShown(pBox);
    QAbstractButton *pYes = firstButton(pBox, accepts);
    QAbstractButton *pNo = firstButton(pBox, refuses);
    // A question needs a button of each role, so a box with OK and Cancel is one, while a box with
    // OK alone is not and uses up no answer.
    const bool bQuestion = pYes && pNo;
    // With answers yes, no, the third question gets no again, the last one given. With an empty
    // list the index is -1, which value() turns into the default, yes.
    const bool bYes = bQuestion && answers.value(nQuestions, answers.value(answers.size() - 1, true));
    nQuestions += bQuestion;
    QAbstractButton *pAnswer = bQuestion ? (bYes ? pYes : pNo) : defaultButton(pBox);
    const QString answer = pAnswer ? ModalAnswerer::plainText(pAnswer->text()) : QString();
    // The record holds the intended answer and is added before the click, so it is already there
    // when the page's code continues.
    records.append({pBox->windowTitle(), pBox->text(), pBox->informativeText(), answer, bQuestion, bYes});
    if (pAnswer)
        answerer.clickButton(answer);
    else
        answerer.reject();
}

void SessionAnswers::answerFileDialog(QFileDialog *pDialog)
{
    const QString path = strFilePath;
    // Cleared before the dialog is filled, so a second file dialog is cancelled and
    // takeUnusedFilePath() reports nothing left over.
    strFilePath.clear();
    if (path.isEmpty()) {
        qCWarning(lcZephon).noquote() << "Cancelling the file dialog" << pDialog->windowTitle();
        answerer.reject();
        return;
    }
    // The page asks for what the device's transfer path takes: a folder for the loader, an
    // image for the network.
    strFileDialogTakes
        = pDialog->fileMode() == QFileDialog::Directory || pDialog->testOption(QFileDialog::ShowDirsOnly)
        ? tr("this device takes a package folder")
        : tr("this device takes an image file (%1)").arg(pDialog->nameFilters().join(QStringLiteral(" ")));
    answerer.fillFileDialog(path);
}

} // namespace Host
} // namespace Zephon

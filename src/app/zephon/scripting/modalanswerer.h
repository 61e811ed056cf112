#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QTimer>

/**
 * Answers modal dialogs the way a user would: it clicks a button, fills a file dialog and
 * accepts it, or presses Escape. Answers are given in order, each to the next modal widget that
 * appears (QApplication::activeModalWidget()), from within the dialog's own event loop. They are
 * queued before the code that opens the dialogs runs, or chosen when a dialog is announced
 * (dialogShown()), by whoever knows what to answer it.
 *
 * Nothing can hang: an answer for which no dialog appears within the timeout, a button that is
 * not there, a file dialog that does not take its path, a dialog that stays open after it was
 * answered, or a dialog that no answer was queued for makes answered() false and errorString()
 * say why; every dialog still open is then rejected, so the code that opened them returns.
 */
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    /// What was seen of one answered dialog.
    struct Record
    {
        QString strClass;
        QString strTitle;
        QString strText;
        QString strInformativeText;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    explicit ModalAnswerer(int nTimeoutMs = 5000, QObject *parent = nullptr);
    ~ModalAnswerer() override;

    /// Clicks the button whose text, without mnemonic marks, is buttonText.
    void clickButton(const QString &buttonText);
    /// Clicks the message box's first button with that role.
    void clickButton(QMessageBox::ButtonRole role);
    /// Selects path in a file dialog and accepts the dialog.
    void fillFileDialog(const QString &path);
    /// Presses Escape in the dialog.
    void reject();

    /// Every queued answer was given and nothing went wrong.
    bool answered() const;
    QString errorString() const { return m_strError; }

    QList<Record> records() const { return m_records; }
    // What the last answered dialog showed.
    QString title() const;
    QString text() const;
    QString informativeText() const;
    QMessageBox::Icon icon() const;

    /// The text a button shows, without its mnemonic marks.
    static QString plainText(QString text);
    /// Rejects every modal dialog that is open, the innermost first.
    static void rejectOpenModals();

signals:
    /// A modal dialog is shown, once per dialog, before it is answered; a slot connected
    /// directly may queue its answer.
    void dialogShown(QWidget *pModal);

private:
    struct Step
    {
        enum Action { ClickText, ClickRole, FillPath, Reject };
        Action action = Reject;
        QString strArgument;
        QMessageBox::ButtonRole role = QMessageBox::InvalidRole;
    };

    void enqueue(const Step &step);
    void slot_poll();
    void scheduleAnswer(QWidget *pModal);
    void answer(QWidget *pModal);
    void perform(const Step &step, QWidget *pModal);
    void clickMatching(QWidget *pModal, const Step &step);
    void fillPath(QWidget *pModal, const QString &path);
    void fail(const QString &why);
    static void rejectModal(QWidget *pModal);
    static Record recordOf(const QWidget *pModal);

    const int m_nTimeoutMs;
    QTimer m_poll;
    QList<Step> m_steps;
    QList<Record> m_records;
    QString m_strError;
    bool m_bAnswerScheduled = false;
    QElapsedTimer m_sinceArmed;
    QPointer<QWidget> m_pAnnounced;
    QPointer<QWidget> m_pAnswered;
    QElapsedTimer m_sinceAnswered;
    QPointer<QWidget> m_pUnexpected;
    QElapsedTimer m_sinceUnexpected;
};

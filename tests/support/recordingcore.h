#pragma once

#include <core/icoreimplementation.h>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>

/**
 * The host's core services for tests: installs itself with Core::ICore for its lifetime
 * (putting back what was installed before) and records every call for the test to read back.
 * Language, translation folder and dialog parent are what the test sets.
 */
class RecordingCore final : public Core::ICoreImplementation
{
public:
    struct StatusMessage
    {
        QString strText;
        QColor color; ///< invalid for normal messages
        int nTimeoutMs = 0;
    };
    struct WaitingDialogCall
    {
        bool bShown = false; ///< false for a hide
        QString strText;
        QPointer<QWidget> pParent;
    };

    RecordingCore();
    ~RecordingCore() override;
    RecordingCore(const RecordingCore &) = delete;
    RecordingCore &operator=(const RecordingCore &) = delete;

    void setLanguage(const QString &language) { m_strLanguage = language; }
    void setTrPath(const QString &path) { m_strTrPath = path; }
    void setDialogParent(QWidget *pParent) { m_pDialogParent = pParent; }

    /// Status messages, coloured and normal ones, in the order shown.
    QList<StatusMessage> statusMessages() const { return m_statusMessages; }
    QStringList statusTexts() const;
    QList<WaitingDialogCall> waitingDialogCalls() const { return m_waitingDialogCalls; }
    bool isWaitingDialogShown() const;
    /// Every value passed to setMainToolBarEanble / setNavigationFrameEnabled, in order.
    QList<bool> mainToolBarStates() const { return m_mainToolBarStates; }
    QList<bool> navigationFrameStates() const { return m_navigationFrameStates; }
    /// The last state set, true (released) when none was.
    bool isMainToolBarEnabled() const;
    bool isNavigationFrameEnabled() const;
    /// Forgets what was recorded; the settings stay.
    void clear();

    QString overrideLanguage() const override { return m_strLanguage; }
    QString trPath() const override { return m_strTrPath; }
    void showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs) override;
    void showNormalStatusBarMsg(const QString &text, int nTimeoutMs) override;
    void showWaitingDialog(const QString &text, QWidget *parent) override;
    void hideWaitingDialog() override;
    QWidget *dialogParent() const override { return m_pDialogParent; }
    void setMainToolBarEanble(bool bEnable) override;
    void setNavigationFrameEnabled(bool bEnable) override;

private:
    Core::ICoreImplementation *m_pPrevious = nullptr;
    QString m_strLanguage = QStringLiteral("en");
    QString m_strTrPath;
    QPointer<QWidget> m_pDialogParent;
    QList<StatusMessage> m_statusMessages;
    QList<WaitingDialogCall> m_waitingDialogCalls;
    QList<bool> m_mainToolBarStates;
    QList<bool> m_navigationFrameStates;
};

#pragma once
// TMapiControl: a mail message and its sending through the user's mail client
// (platform/MailLayer.h). The message is filled through the properties, then
// Send hands it to the client, which shows it to the user to send; the result
// arrives in one of the three events.
//
// The sender's name and address are kept, but the mail client always sends
// from the user's own account; the client always shows its compose window,
// with or without ShowDialog.
//
// GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class TMapiControl : public QObject {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;
    using TMapiErrorEvent = std::function<void(QObject* sender, int errorCode)>;

    explicit TMapiControl(QObject* owner = nullptr);

    QString Subject() const { return m_subject; }
    void SetSubject(const QString& text) { m_subject = text; }
    QString Body() const { return m_body; }
    void SetBody(const QString& text) { m_body = text; }
    // The lists; their setters copy the given list.
    QStringList& Recipients() { return m_recipients; }
    void SetRecipients(const QStringList& list) { m_recipients = list; }
    QStringList& CopyTo() { return m_copyTo; }
    void SetCopyTo(const QStringList& list) { m_copyTo = list; }
    QStringList& BlindCopyTo() { return m_blindCopyTo; }
    void SetBlindCopyTo(const QStringList& list) { m_blindCopyTo = list; }
    // Full paths of the files attached.
    QStringList& AttachedFiles() { return m_attachedFiles; }
    void SetAttachedFiles(const QStringList& list) { m_attachedFiles = list; }
    // The attachments' file names, as the last Send made them.
    const QStringList& DisplayFileName() const { return m_displayFileName; }
    QString FromName() const { return m_fromName; }
    void SetFromName(const QString& text) { m_fromName = text; }
    QString FromAdress() const { return m_fromAdress; }
    void SetFromAdress(const QString& text) { m_fromAdress = text; }
    bool ShowDialog() const { return m_showDialog; }
    void SetShowDialog(bool value) { m_showDialog = value; }

    // Empties the texts and the five lists.
    void Clear();
    // Hands the message to the mail client; the result is kept and reported
    // through OnSuccess (0), OnUserAbort (1) or OnMapiError (any other code).
    void Send();
    // The result of the last Send (MailResult codes); 0 before the first.
    int LastResult() const { return m_lastResult; }

    TNotifyEvent OnSuccess;
    TNotifyEvent OnUserAbort;
    TMapiErrorEvent OnMapiError;

private:
    QString m_subject;
    QString m_body;
    QStringList m_recipients;
    QStringList m_copyTo;
    QStringList m_blindCopyTo;
    QStringList m_attachedFiles;
    QStringList m_displayFileName;
    QString m_fromName;
    QString m_fromAdress;
    bool m_showDialog = false;
    int m_lastResult = 0;
};

// Hands a mail with its subject, one recipient, its body and the attached
// files (full paths) to the mail client with the client's own send window.
// Returns the MailResult code.
int SendMailWithDialog(const QString& subject, const QString& recipient, const QString& body,
                       const QStringList& attachedFiles = {});

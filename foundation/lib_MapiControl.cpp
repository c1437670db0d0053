/*
 * Copies the collected fields into one MailMessage, passes it to MailLayer::Send and turns the
 * returned code into at most one callback. The code is stored before the callback runs, so a
 * handler can already read LastResult. SendMailWithDialog takes the same path with a local object
 * that has no callbacks, so its caller learns the outcome from the return value alone.
 */
#include "lib_MapiControl.h"

#include "platform/MailLayer.h"

#include <QFileInfo>

TMapiControl::TMapiControl(QObject* owner) : QObject(owner) {}

// The sender fields, ShowDialog, the callbacks and the last result survive, so a reused object
// keeps them.
void TMapiControl::Clear() {
    m_subject.clear();
    m_body.clear();
    m_recipients.clear();
    m_copyTo.clear();
    m_blindCopyTo.clear();
    m_attachedFiles.clear();
    m_displayFileName.clear();
}

void TMapiControl::Send() {
    m_displayFileName.clear();
    for (const QString& file : m_attachedFiles)
        m_displayFileName << QFileInfo(file).fileName();
    MailMessage message;
    message.subject = m_subject;
    message.body = m_body;
    message.recipients = m_recipients;
    message.copyTo = m_copyTo;
    message.blindCopyTo = m_blindCopyTo;
    message.attachments = m_attachedFiles;
    m_lastResult = MailLayer::Send(message);
    if (m_lastResult == MailResult::Success) {
        if (OnSuccess)
            OnSuccess(this);
    } else if (m_lastResult == MailResult::UserAbort) {
        if (OnUserAbort)
            OnUserAbort(this);
    } else if (OnMapiError) {
        OnMapiError(this, m_lastResult);
    }
}

int SendMailWithDialog(const QString& subject, const QString& recipient, const QString& body,
                       const QStringList& attachedFiles) {
    TMapiControl mail;
    mail.Clear();
    mail.SetSubject(subject);
    mail.Recipients() << recipient;
    mail.SetBody(body);
    mail.SetAttachedFiles(attachedFiles);
    mail.SetShowDialog(true);
    mail.Send();
    return mail.LastResult();
}

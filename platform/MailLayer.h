#pragma once
// The mail layer: hands a message to the user's mail client, which opens it in
// its own compose window for the user to check and send. The message goes to
// the desktop's "xdg-email" (found on the PATH) as separate arguments, never
// through a shell: the subject, body and copy addresses as option values, the
// recipients as one "mailto:" address whose parts are percent-encoded, so no
// text of the message can become an option or a field of its own.
//
// Results are the codes of the system's simple mail interface: 0 when the
// client has the message, an error code otherwise. A client that has started
// and is still open after a short wait has the message; what the user does
// there is the client's business.
//
// GUI thread only: the call waits for "xdg-email" to hand the message on.

#include <QString>
#include <QStringList>

struct MailMessage {
    QString subject;
    QString body;
    QStringList recipients;
    QStringList copyTo;
    QStringList blindCopyTo;
    QStringList attachments; // full paths
};

namespace MailResult {
constexpr int Success = 0;
constexpr int UserAbort = 1;
constexpr int Failure = 2;             // the client could not start, or failed
constexpr int AttachmentNotFound = 11; // an attachment is not a readable file
constexpr int InvalidMessage = 17;     // the client refused the message as given
constexpr int NotSupported = 26;       // no "xdg-email", or no mail client behind it
} // namespace MailResult

namespace MailLayer {

// How long the layer waits for "xdg-email" to end before it takes the
// client as started.
constexpr int kClientWaitMs = 5000;

// The arguments "xdg-email" is given for the message.
QStringList ClientArguments(const MailMessage& message);

// Hands the message to the mail client; a MailResult code.
int Send(const MailMessage& message, int waitMs = kClientWaitMs);

} // namespace MailLayer

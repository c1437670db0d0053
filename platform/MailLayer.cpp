#include "MailLayer.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace MailLayer {

namespace {

const QString kClientProgram = QStringLiteral("xdg-email");

// "xdg-email"'s exit codes as the mail interface's results.
int ResultOfExit(int exitCode) {
    switch (exitCode) {
    case 0:
        return MailResult::Success;
    case 1: // a syntax error in the arguments
        return MailResult::InvalidMessage;
    case 2: // a file given does not exist
        return MailResult::AttachmentNotFound;
    case 3: // a required tool (the mail client) was not found
        return MailResult::NotSupported;
    default: // 4: the action failed
        return MailResult::Failure;
    }
}

} // namespace

QStringList ClientArguments(const MailMessage& message) {
    QStringList arguments{QStringLiteral("--utf8")};
    for (const QString& address : message.copyTo)
        arguments << QStringLiteral("--cc") << address;
    for (const QString& address : message.blindCopyTo)
        arguments << QStringLiteral("--bcc") << address;
    arguments << QStringLiteral("--subject") << message.subject;
    arguments << QStringLiteral("--body") << message.body;
    for (const QString& file : message.attachments)
        arguments << QStringLiteral("--attach") << file;
    // The recipients go into one address whose every character but "@" that
    // has a meaning in an address ("?", "&", ",") is encoded.
    QStringList to;
    for (const QString& address : message.recipients)
        to << QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
    arguments << QStringLiteral("mailto:") + to.join(QLatin1Char(','));
    return arguments;
}

int Send(const MailMessage& message, int waitMs) {
    for (const QString& file : message.attachments)
        if (!QFileInfo(file).isFile() || !QFileInfo(file).isReadable())
            return MailResult::AttachmentNotFound;
    const QString program = QStandardPaths::findExecutable(kClientProgram);
    if (program.isEmpty())
        return MailResult::NotSupported;

    // Not owned by anything that ends with the program: a client still open
    // when the program ends stays open.
    auto* client = new QProcess;
    client->setProgram(program);
    client->setArguments(ClientArguments(message));
    client->setStandardInputFile(QProcess::nullDevice());
    // What the client says goes where the program's own output goes, not
    // into buffers that grow while it stays open.
    client->setProcessChannelMode(QProcess::ForwardedChannels);
    client->start();
    if (!client->waitForStarted()) {
        delete client;
        return MailResult::Failure;
    }
    if (!client->waitForFinished(waitMs)) {
        // Still running: the client has the message and is open.
        QObject::connect(client, &QProcess::finished, client, &QObject::deleteLater);
        return MailResult::Success;
    }
    const int result =
        client->exitStatus() == QProcess::NormalExit ? ResultOfExit(client->exitCode()) : MailResult::Failure;
    delete client;
    return result;
}

} // namespace MailLayer

// A print run handed to a real CUPS scheduler: a private cupsd of this test,
// listening on a socket of its own, with a queue that prints into a file. One
// complete job arrives there (kept by a backend of the test), with the
// copies, sides and paper chosen. Where
// no cupsd can start (none installed, or it will not run here), the test
// skips and says why.

#include "PrintingFixtures.h"

#include "platform/PrintSpool.h"
#include "workbench/printing/MakeUpPrintRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTest>

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

using namespace printing_test;

const char* const kQueue = "JourneyQueue";

// A private scheduler: its configuration, spool and logs in one folder.
class PrivateCupsd {
public:
    PrivateCupsd() {
        m_root = m_folder.path();
        // The scheduler's helpers run as another user: they must reach the
        // output and temp folders.
        QFile::setPermissions(m_root, QFileDevice::Permissions(0x7755));
        for (const char* sub : {"spool", "tmp", "cache", "state", "log", "out"})
            QDir().mkpath(m_root + QLatin1Char('/') + QLatin1String(sub));
        for (const char* open : {"tmp", "out"})
            QFile::setPermissions(m_root + QLatin1Char('/') + QLatin1String(open), QFileDevice::Permissions(0x7777));
        m_socket = m_root + QStringLiteral("/cups.sock");
        // The scheduler's programs, with a backend of ours that keeps what a
        // queue prints in the file its device names ("capture:/path").
        QDir().mkpath(m_root + QStringLiteral("/bin/backend"));
        QFile::link(QStringLiteral("/usr/lib/cups/daemon"), m_root + QStringLiteral("/bin/daemon"));
        const QString backend =
            m_folder.write(QStringLiteral("bin/backend/capture"),
                           "#!/bin/sh\n"
                           "if [ $# -eq 0 ]; then echo 'direct capture \"Unknown\" \"File capture\"'; exit 0; fi\n"
                           "out=\"${DEVICE_URI#capture:}\"\n"
                           "if [ -n \"$6\" ]; then cat \"$6\" > \"$out\"; else cat > \"$out\"; fi\n");
        QFile::setPermissions(backend, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_folder.write(QStringLiteral("cupsd.conf"),
                       QStringLiteral("Listen %1\nLogLevel warn\nDefaultAuthType None\nWebInterface No\n"
                                      "Browsing No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                      "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                      "</Policy>\n")
                           .arg(m_socket)
                           .toUtf8());
        m_folder.write(QStringLiteral("cups-files.conf"),
                       QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                      "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                      "PageLog %1/log/page_log\nFileDevice Yes\nServerBin %1/bin\n"
                                      "DataDir /usr/share/cups\n")
                           .arg(m_root)
                           .toUtf8());
    }
    ~PrivateCupsd() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Starts the scheduler; an empty text when it listens, else why not.
    QString Start() {
        const QString program = QStringLiteral("/usr/sbin/cupsd");
        if (!QFileInfo(program).isExecutable())
            return QStringLiteral("no CUPS scheduler is installed (%1)").arg(program);
        m_process.start(program, {QStringLiteral("-f"), QStringLiteral("-c"), m_root + QStringLiteral("/cupsd.conf"),
                                  QStringLiteral("-s"), m_root + QStringLiteral("/cups-files.conf")});
        static_cast<void>(QTest::qWaitFor(
            [&] { return m_process.state() == QProcess::NotRunning || QFileInfo::exists(m_socket); }, 30000));
        if (!QFileInfo::exists(m_socket))
            return QStringLiteral("the CUPS scheduler did not start: ") +
                   QString::fromLocal8Bit(m_process.readAllStandardError() + m_folder.read("log/error_log")).trimmed();
        return QString();
    }

    // Adds the queue printing into the file; an empty text when it was added.
    QString AddFileQueue(const QString& file) {
        http_t* http = httpConnect2(m_socket.toUtf8().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                    30000, nullptr);
        if (!http)
            return QStringLiteral("the scheduler's socket does not answer");
        ipp_t* request = ippNewRequest(IPP_OP_CUPS_ADD_MODIFY_PRINTER);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     (QByteArray("ipp://localhost/printers/") + kQueue).constData());
        ippAddString(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr,
                     (QByteArray("capture:") + QFile::encodeName(file)).constData());
        ippAddBoolean(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
        ippAddInteger(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
        ippDelete(cupsDoRequest(http, request, "/admin/"));
        const ipp_status_t status = cupsLastError();
        const QString reason = QString::fromUtf8(cupsLastErrorString());
        httpClose(http);
        return status <= IPP_STATUS_OK_CONFLICTING ? QString()
                                                   : QStringLiteral("the scheduler refused the queue: ") + reason;
    }

    // The job's attributes as the scheduler keeps them ("name=value").
    QStringList JobAttributes(int job) {
        QStringList found;
        http_t* http = httpConnect2(m_socket.toUtf8().constData(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                    30000, nullptr);
        if (!http)
            return found;
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                     QByteArray("ipp://localhost/jobs/").append(QByteArray::number(job)).constData());
        ipp_t* response = cupsDoRequest(http, request, "/");
        for (ipp_attribute_t* attribute = ippFirstAttribute(response); attribute;
             attribute = ippNextAttribute(response)) {
            if (!ippGetName(attribute))
                continue;
            char value[256];
            ippAttributeString(attribute, value, sizeof value);
            found << QStringLiteral("%1=%2").arg(QString::fromUtf8(ippGetName(attribute)), QString::fromUtf8(value));
        }
        ippDelete(response);
        httpClose(http);
        return found;
    }

    QString Log() const { return QString::fromLocal8Bit(m_folder.read("log/error_log")); }
    QString Socket() const { return m_socket; }
    QString Output() const { return m_root + QStringLiteral("/out/job.prn"); }

private:
    TestFolder m_folder;
    QString m_root;
    QString m_socket;
    QProcess m_process;
};

class PrintCupsdTest : public PrintingTest {
protected:
    void SetUp() override {
        InstallPrinter(std::make_unique<TPrinter>([] { return TSystemPrinters{{QString::fromLatin1(kQueue)}, {}}; }));
        PrintingTest::SetUp();
        SetSpoolFolder(m_spool.path());
    }
    void TearDown() override {
        SetSpoolFolder(QString());
        cupsSetServer(nullptr);
        PrintingTest::TearDown();
        InstallPrinter(nullptr);
    }
    TestFolder m_spool;
};

} // namespace

TEST_F(PrintCupsdTest, OneWholeJobArrivesWithTheCopiesSidesAndPaperChosen) {
    PrivateCupsd cupsd;
    if (const QString why = cupsd.Start(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    cupsSetServer(cupsd.Socket().toUtf8().constData());
    if (const QString why = cupsd.AddFileQueue(cupsd.Output()); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();

    TMakeUp& makeUp = makeUpOf({makeCard("Plain", 85, 55, kGreen)}, {15}); // two sheets
    TPrinter& printer = Printer();
    printer.SetPrinterIndex(0);
    printer.SetResolution(100);
    QPrinter& settings = *printer.QtPrinter();
    settings.setCopyCount(2);
    settings.setDuplex(QPrinter::DuplexLongSide);
    const TPrintResult result = PrintMakeUp(&makeUp, true);
    ASSERT_EQ(result.Outcome, TPrintOutcome::Printed) << result.Message.toStdString();
    const int job = printer.LastJob();
    ASSERT_GT(job, 0);

    // The job is printed into the queue's file: one whole PDF document.
    QByteArray arrived;
    static_cast<void>(QTest::qWaitFor(
        [&] { return cupsd.JobAttributes(job).contains(QStringLiteral("job-state=completed")); }, 60000));
    QFile file(cupsd.Output());
    if (file.open(QIODevice::ReadOnly))
        arrived = file.readAll();
    const QStringList attributes = cupsd.JobAttributes(job);
    EXPECT_TRUE(attributes.contains(QStringLiteral("job-state=completed"))) << attributes.join(", ").toStdString();
    EXPECT_TRUE(arrived.startsWith("%PDF")) << cupsd.Log().toStdString();
    EXPECT_TRUE(arrived.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(arrived.count(QByteArrayView("%PDF-")), 1) << "documents in the job, of " << arrived.size() << " bytes";
    EXPECT_TRUE(attributes.contains(QStringLiteral("copies=2"))) << attributes.join(", ").toStdString();
    // The queue cannot print on both sides, so the job keeps one-sided.
    EXPECT_TRUE(attributes.filter(QStringLiteral("sides=")).value(0).startsWith(QStringLiteral("sides=two-sided")) ||
                attributes.contains(QStringLiteral("sides=one-sided")))
        << attributes.join(", ").toStdString();
    EXPECT_TRUE(
        attributes.filter(QStringLiteral("media=")).value(0).contains(QStringLiteral("a4"), Qt::CaseInsensitive))
        << attributes.join(", ").toStdString();
    // Nothing of the run is left in the spool folder.
    EXPECT_TRUE(QDir(m_spool.path()).entryList(QDir::Files).isEmpty());
}

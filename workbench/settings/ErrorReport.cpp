/*
 * Gathers facts about the program and the computer, and turns them with the user's input into the
 * text of an error report. Collecting and formatting are separate, so ErrorReportBody depends on
 * nothing but its arguments and the string resources.
 */
#include "ErrorReport.h"

#include "foundation/files/lib_WindowsOS.h"
#include "platform/Environment.h"
#include "platform/Printer.h"
#include "resources/strings/SettingsStrings.h"

#include <QSysInfo>

#ifndef BRINDLE_FILE_VERSION
#error "BRINDLE_FILE_VERSION is set by the build"
#endif

namespace {

constexpr int kComputerNameLength = 16;
const QString kLineEnd = QStringLiteral("\r\n");

std::optional<std::array<int, 4>> BuildVersion() {
    const QStringList parts = QStringLiteral(BRINDLE_FILE_VERSION).split(QLatin1Char('.'));
    if (parts.size() != 4)
        return std::nullopt;
    std::array<int, 4> version{};
    for (size_t i = 0; i < version.size(); ++i) {
        bool ok = false;
        version[i] = parts[qsizetype(i)].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return version;
}

} // namespace

TErrorReportFacts CollectErrorReportFacts() {
    TErrorReportFacts facts;
    facts.version = BuildVersion();
    facts.system =
        QStringLiteral("%1, Linux %2").arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion()).trimmed();
    facts.computerName = QSysInfo::machineHostName().left(kComputerNameLength);
    facts.pixelsPerInch = Env::screenPixelsPerInch();
    facts.administrator = IsAdministrator();
    facts.screenWidth = Env::screenWidth();
    facts.screenHeight = Env::screenHeight();
    facts.printers = Printer().Printers();
    facts.printerIndex = Printer().PrinterIndex();
    return facts;
}

QString ErrorReportBody(const TErrorReportFacts& facts, const TErrorReportInput& input) {
    QString body;
    const auto line = [&body](const QString& text) { body += text + kLineEnd; };
    if (const auto& v = facts.version)
        line(sReportVersion().arg((*v)[0]).arg((*v)[1]).arg((*v)[2]).arg((*v)[3]));
    line(sReportSystem() + facts.system);
    // Cut here as well, so the limit of 16 characters also holds for facts that did not come from
    // CollectErrorReportFacts.
    line(sReportComputerName() + facts.computerName.left(kComputerNameLength));
    line(sReportPpi() + QString::number(facts.pixelsPerInch));
    line(sReportAdmin() + (facts.administrator ? QStringLiteral("-1") : QStringLiteral("0")));
    line(sReportResolution() + QStringLiteral("%1x%2").arg(facts.screenWidth).arg(facts.screenHeight));
    line(sReportPrinters() + QString::number(facts.printers.size()));
    // The list is numbered from 1; without printers the report gives a count of 0 and no line on
    // the selected one.
    for (qsizetype i = 0; i < facts.printers.size(); ++i)
        line(sReportPrinter().arg(QString::number(i + 1), facts.printers[i]));
    if (!facts.printers.isEmpty())
        line(sReportSelectedPrinter() + QString::number(facts.printerIndex));
    line(QString());
    line(sReportStep() + input.step);
    line(sReportOpenFilm() + (input.film.isEmpty() ? sReportNoFilm() : input.film));
    line(sReportButton() + input.button);
    line(sReportMessage());
    QString description = input.description;
    // CR LF must be replaced before the lone CR, or each CR LF would become two line ends.
    // "a\r\nb\rc" first becomes "a\nb\nc", and the next step makes each \n a CR LF.
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body += description.replace(QLatin1Char('\n'), kLineEnd);
    return body;
}

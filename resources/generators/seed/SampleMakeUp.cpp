// The sample page set-up: a sheet of business cards made from the templates,
// two of each, on plain paper, so that Step V has a page to show at once.

#include "SeedContent.h"

#include "foundation/files/StringList.h"
#include "foundation/lib_StrConvert.h"
#include "model/DocumentNaming.h"
#include "workbench/makeup/MakeUpJobs.h"
#include "workbench/makeup/MakeUp.h"

#include <QDir>

#include <stdexcept>

namespace {

const QString kSampleName = QStringLiteral("Sample Sheet");
constexpr int kCopies = 2;
constexpr int kCards = 5;

// Whether the card folder holds a business card.
bool IsBusinessCard(const QString& sourceFolder) {
    const TStringList card = TStringList::LoadOrEmpty(sourceFolder + QStringLiteral("/card.lx"));
    return card.Value(QStringLiteral("kind")) == QStringLiteral("businesscard");
}

} // namespace

QString MakeSampleMakeUp(const QString& folder, const QStringList& cardFolders) {
    TMakeUpJobList jobs;
    for (const QString& card : cardFolders) {
        if (jobs.Count() == kCards)
            break;
        if (IsBusinessCard(card) && !jobs.AddPath(card, kCopies))
            throw std::runtime_error("The sample set-up cannot read the card " + card.toStdString());
    }
    if (jobs.Count() == 0)
        throw std::runtime_error("No business cards for the sample set-up");

    // The file as the page set-up writes it: name, plain paper, no page
    // marks, then the job lines.
    TStringList lines;
    lines.Add(QStringLiteral("name=") + kSampleName);
    lines.Add(QStringLiteral("usemark=") + BoolToText(false));
    lines.Add(QStringLiteral("markfile="));
    jobs.SaveToStrings(lines);
    const QString makeUpFolder = CreateUniqueSubfolder(folder, kSampleName, TMakeUp::kFolderExtension);
    lines.SaveToFile(makeUpFolder + QLatin1Char('/') + TMakeUp::kFileName);
    return makeUpFolder;
}

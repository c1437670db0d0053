// A whole card folder: the input holds the card's files, each after a line
// "@@ <path below the card's folder>" (what comes before the first such line
// is the card's "element.lx"), so that the element, card, child, layer,
// picture and inscription files and the picture files of a card meet each
// other as they do in a stored card. The card is loaded, walked and rendered
// at a small resolution.
#include "FuzzFonts.h"
#include "FuzzSupport.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "model/ElementClasses.h"
#include "model/elements/Element.h"

#include <QDir>

#include <memory>

namespace {

constexpr int kMostFiles = 64;

// A path below the card's folder made of at most three plain names.
bool IsPlainRelativePath(const QString& path) {
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() > 3)
        return false;
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.size() > 64)
            return false;
    return true;
}

void WriteFile(const QString& folder, const QString& relative, const QByteArray& bytes) {
    const QString path = folder + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

int Walk(const TElement& element, int depth) {
    int count = 1;
    (void)element.Left();
    (void)element.Width();
    for (int i = 0; i < element.ChildCount() && depth < 64; ++i)
        count += Walk(*element.GetChild(i), depth + 1);
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Inscriptions are laid out with fonts.
    fuzz::StartFontsApplication(argc, argv);
    RegisterElementClasses();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString source = fuzz::Folder() + QStringLiteral("/Fuzz.card/Source");
    QDir(fuzz::Folder() + QStringLiteral("/Fuzz.card")).removeRecursively();
    QDir().mkpath(source);
    const QList<QByteArray> chunks = fuzz::Bytes(data, size).split('\n');
    QString current = QStringLiteral("element.lx");
    QByteArray content;
    int files = 0;
    const auto flush = [&] {
        if (files++ < kMostFiles)
            WriteFile(source, current, content);
        content.clear();
    };
    for (const QByteArray& line : chunks) {
        if (line.startsWith("@@ ")) {
            flush();
            const QString path = QString::fromUtf8(line.mid(3)).trimmed();
            current = IsPlainRelativePath(path) ? path : QStringLiteral("ignored");
            continue;
        }
        content += line + '\n';
    }
    flush();
    try {
        std::unique_ptr<TCard> card = LoadCard(source);
        if (card) {
            (void)Walk(*card, 0);
            (void)RenderCardPicture(*card, 30);
        }
    } catch (const Exception&) {
    }
    return 0;
}

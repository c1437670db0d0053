// Saving and loading a card tree of 500 elements: 100 pictures on three layers
// of the card, each holding four elements of its own, every element with a
// class file of a dozen keys beside its generic files.

#include "foundation/files/StringList.h"
#include "foundation/lib_StrConvert.h"
#include "model/elements/Element.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementFiles.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

class TBenchElement : public TElement {
public:
    QString ClassName() const override { return QStringLiteral("TBenchElement"); }
    QString GetFolderExtension() const override { return QStringLiteral(".picture"); }
    void LoadData() override {
        const TStringList file = TStringList::LoadOrEmpty(Folder() + QStringLiteral("/picture.lx"));
        m_brightness = TextToInt(file.Value(QStringLiteral("brightness")), 0);
        m_fileName = file.Value(QStringLiteral("file"));
    }
    void SaveData() override {
        TStringList file;
        file.SetValue(QStringLiteral("file"), m_fileName);
        file.SetValue(QStringLiteral("brightness"), IntToText(m_brightness));
        for (int i = 0; i < 10; ++i)
            file.SetValue(QStringLiteral("key-%1").arg(i), FloatToText(i * 1.25));
        file.SaveToFile(Folder() + QStringLiteral("/picture.lx"));
    }
    void Fill(int n) {
        m_brightness = n % 100;
        m_fileName = QStringLiteral("picture %1.png").arg(n);
        SetBounds(n * 0.5, n * 0.25, 20 + n % 7, 10 + n % 5);
    }

private:
    int m_brightness = 0;
    QString m_fileName;
};

void registerBenchElementClass() {
    if (!IsElementClassRegistered(QStringLiteral("TBenchElement")))
        RegisterElementClass(QStringLiteral("TBenchElement"), [] { return std::make_unique<TBenchElement>(); });
}

constexpr int kPictures = 100;
constexpr int kPerPicture = 4; // 100 + 100 x 4 = 500 elements below the card

std::unique_ptr<TElement> buildCard(const QString& folder) {
    auto card = std::make_unique<TElement>();
    card->SetFolder(folder);
    card->SetBounds(0, 0, 85, 55);
    for (int i = 0; i < 3; ++i)
        card->AddLayer();
    int n = 0;
    for (int p = 0; p < kPictures; ++p) {
        auto* picture = static_cast<TBenchElement*>(card->AddChild(std::make_unique<TBenchElement>(), p % 3, true));
        picture->Fill(n++);
        for (int k = 0; k < kPerPicture; ++k)
            static_cast<TBenchElement*>(picture->AddChild(std::make_unique<TBenchElement>(), 0, true))->Fill(n++);
    }
    return card;
}

void markAll(TElement& e) {
    e.MarkChanged();
    for (int i = 0; i < e.ChildCount(); ++i)
        markAll(*e.GetChild(i));
}

// Moves every element below e by dx millimetres, so that each one's files change.
void moveAll(TElement& e, double dx) {
    for (int i = 0; i < e.ChildCount(); ++i) {
        e.GetChild(i)->SetLeft(e.GetChild(i)->Left() + dx);
        moveAll(*e.GetChild(i), dx);
    }
}

// Every element changed: the whole tree is written.
void BM_SaveWholeTree(benchmark::State& state) {
    QTemporaryDir dir;
    auto card = buildCard(dir.filePath(QStringLiteral("Card.card/Source")));
    double dx = 0.5;
    for (auto _ : state) {
        moveAll(*card, dx = -dx);
        markAll(*card);
        SaveElement(card.get());
    }
    state.counters["elements"] = kPictures * (1 + kPerPicture) + 1;
}
BENCHMARK(BM_SaveWholeTree)->Unit(benchmark::kMillisecond);

// A save point after one element changed: the walk plus one element's files.
void BM_SaveOneChange(benchmark::State& state) {
    QTemporaryDir dir;
    auto card = buildCard(dir.filePath(QStringLiteral("Card.card/Source")));
    SaveElement(card.get());
    TElement* picture = card->GetChild(42);
    double left = 0;
    for (auto _ : state) {
        picture->SetLeft(left += 0.5);
        SaveElement(card.get());
    }
}
BENCHMARK(BM_SaveOneChange)->Unit(benchmark::kMicrosecond);

// Loading the whole tree with its children and class files.
void BM_LoadWholeTree(benchmark::State& state) {
    registerBenchElementClass();
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Card.card/Source"));
    SaveElement(buildCard(folder).get());
    for (auto _ : state) {
        std::unique_ptr<TElement> card = LoadElement(folder, true);
        benchmark::DoNotOptimize(card.get());
        if (!card || card->ChildCount() != kPictures)
            state.SkipWithError("the tree did not load");
    }
}
BENCHMARK(BM_LoadWholeTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

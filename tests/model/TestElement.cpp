/*
 * Gives the model tests an element that keeps one text in its folder and counts its loads and
 * saves, a recorder for notifications, and a text dump of an element tree. SaveData and LoadData
 * use the same file and key, so a note survives the round trip.
 */
#include "TestElement.h"

#include "foundation/files/StringList.h"
#include "foundation/lib_StrConvert.h"
#include "model/elements/ElementFactory.h"

void RegisterTestElementClass() {
    if (!IsElementClassRegistered(QStringLiteral("TTestElement")))
        RegisterElementClass(QStringLiteral("TTestElement"), [] { return std::make_unique<TTestElement>(); });
}

void TTestElement::LoadData() {
    ++loadDataCalls;
    m_note = TStringList::LoadOrEmpty(Folder() + "/test.lx").Value("note");
}

void TTestElement::SaveData() {
    ++saveDataCalls;
    TStringList file;
    file.SetValue("note", m_note);
    file.SaveToFile(Folder() + "/test.lx");
}

void TTestElement::SetNote(const QString& note) {
    // An equal note returns early, so the element is not marked as changed.
    if (note == m_note)
        return;
    m_note = note;
    MarkChanged();
}

TRecordRecepient* Record(TElement& element, QStringList* log) {
    // Ownership passes to the element's registry; the returned pointer is borrowed.
    return element.Registry().Register(std::make_unique<TRecordRecepient>(log));
}

namespace {
void describe(const TElement& e, const QString& indent, QStringList& out) {
    QStringList layers;
    for (int i = 0; i < e.LayerCount(); ++i)
        layers << IntToText(e.GetLayer(i)->Color());
    const auto* test = dynamic_cast<const TTestElement*>(&e);
    // Each arg call fills the lowest numbered places still open, so the calls must keep this
    // order. An element without a layer prints -1.
    out << QStringLiteral("%1%2 %3 [%4 %5 %6 %7] layer %8 colours (%9)%10")
               .arg(indent, e.ClassName(), e.Folder().section('/', -1))
               .arg(FloatToText(e.Left()), FloatToText(e.Top()), FloatToText(e.Width()), FloatToText(e.Height()))
               .arg(e.Layer() ? e.Layer()->Index() : -1)
               .arg(layers.join(' '), test ? " note " + test->Note() : QString());
    for (int i = 0; i < e.ChildCount(); ++i)
        describe(*e.GetChild(i), indent + "  ", out);
}
} // namespace

QStringList Describe(const TElement& element) {
    QStringList out;
    describe(element, QString(), out);
    return out;
}

// The skin generator: draws every picture family the program's controls ask
// for, and the program's cursors, into PNG files and a Qt resource file that
// the build embeds.
//
//   brindle_skin_generator <output folder>

#include "Families.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Drawing needs no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    skin::SkinOutput out;
    skin::DrawCheckBoxFamily(out);
    skin::DrawSelectFamily(out);
    skin::DrawSizableButtonFamilies(out);
    skin::DrawFilmFamily(out);
    skin::DrawHintFamily(out);
    skin::DrawScrollFamilies(out);
    skin::DrawMessageWindowFamilies(out);
    skin::DrawStartPanelFamilies(out);
    skin::DrawWorkbenchFamilies(out);
    skin::DrawSnailFamilies(out);
    skin::DrawCardWindowFamilies(out);
    skin::DrawMontageDeskFamilies(out);
    skin::DrawPageSetupFamilies(out);
    skin::DrawGalleryFamilies(out);
    skin::DrawCursors(out);

    if (!out.Write(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write the skin pictures to %s\n", argv[1]);
        return 1;
    }
    return 0;
}

#include "ModelHooks.h"

TModelHooks& ModelHooks() {
    static TModelHooks hooks;
    return hooks;
}

void ShowModelMessage(const QString& text) {
    if (const auto& show = ModelHooks().messageWindow.show)
        show(text);
}

void UpdateCurrentFilm() {
    if (const auto& update = ModelHooks().filmList.updateFilm)
        update();
}

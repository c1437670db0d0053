#pragma once
// Texts of the montage desk, the layers panel of a card window.

#include "StringTable.h"

inline QString sAddLayerHint() {
    return BR_TEXT("Add layer");
}
inline QString sDeleteLayerHint() {
    return BR_TEXT("Delete selected layer");
}
inline QString sChangeLayerColorHint() {
    return BR_TEXT("Change layer's color");
}
inline QString sShowFramesHint() {
    return BR_TEXT("Frame texts and images");
}

// Undo captions.
inline QString sUndoAddLayer() {
    return BR_TEXT("Add new layer");
}
inline QString sUndoDeleteLayer() {
    return BR_TEXT("Delete layer");
}
inline QString sUndoChangeLayersOrder() {
    return BR_TEXT("Change layers order");
}

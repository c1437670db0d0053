#pragma once
// TVelVertSizableImgBtn: the sizable picture button on its side (see
// VelSizableImgBtn.h): a top cap, a tile repeated downwards and a bottom cap.

#include "VelSizableImgBtn.h"

class TVelVertSizableImgBtn : public TVelSizableImgBtnBase {
    Q_OBJECT
public:
    explicit TVelVertSizableImgBtn(QWidget* parent = nullptr) : TVelSizableImgBtnBase(parent, true) {}
};

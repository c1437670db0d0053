#pragma once
// TVelImgBtn: the three-state picture button: check boxes, tool buttons,
// lamps and close buttons. Its faces are three whole pictures: Pic (normal,
// and the picture that shapes the button), PicUp (mouse over) and PicDown
// (pressed or down); a family name N takes them from the skin as N, N_UP and
// N_DOWN.

#include "VelFacedButton.h"

class TVelImgBtn : public TVelFacedButton {
    Q_OBJECT
public:
    explicit TVelImgBtn(QWidget* parent = nullptr);

    const TPicture& Pic() const { return m_pic; }
    const TPicture& PicUp() const { return m_picUp; }
    const TPicture& PicDown() const { return m_picDown; }
    // Ignored while PicResource is set.
    void SetPic(const TPicture& picture);
    void SetPicUp(const TPicture& picture);
    void SetPicDown(const TPicture& picture);

    const TPicture& PicIconUp() const { return m_picIconUp; }
    void SetPicIconUp(const TPicture& picture);

    // Member suffixes of a family: "", "_UP", "_DOWN".
    static QStringList FamilyMembers();

protected:
    bool FaceAvailable(TButtonFace face) const override;
    void AssignFamily(const QString& name) override;
    QRegion BuildRegion() const override;
    void PaintFace(QPainter& p, bool keyed) override;
    QSize AutoSizeFor() const override;
    const TPicture& HoverIcon() const override { return m_picIconUp; }

private:
    TPicture m_pic;
    TPicture m_picDown;
    TPicture m_picUp;
    TPicture m_picIconUp;
};

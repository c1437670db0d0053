#include "CardImageForPrinter.h"

#include "foundation/files/lib_Files.h"
#include "model/Card.h"
#include "model/CardThumbnail.h"
#include "workbench/makeup/MakeUp.h"

#include <algorithm>

int CardPrintResolution(const TMakeUp& makeUp) {
    return std::min({makeUp.DpiX(), makeUp.DpiY(), kMaxCardPrintResolution});
}

std::optional<TFastDIB> RenderCardBitmap(int resolution, const QString& cardFolder) {
    Check(resolution > 0, "cards are rendered at a positive resolution");
    // LoadCard creates nothing for a folder that is gone; asking first keeps it so.
    if (cardFolder.isEmpty() || !IsExistingFolder(cardFolder))
        return std::nullopt;
    std::unique_ptr<TCard> card;
    try {
        card = LoadCard(cardFolder);
    } catch (const EOutOfMemory&) {
        throw;
    } catch (const Exception&) {
        // A damaged card leaves its slots empty; the other cards still print.
        return std::nullopt;
    }
    if (!card)
        return std::nullopt;
    return RenderCardPicture(*card, resolution);
}

std::optional<TFastDIB> RenderCardForPrinter(const TMakeUp& makeUp, const QString& cardFolder) {
    return RenderCardBitmap(CardPrintResolution(makeUp), cardFolder);
}

TFastDIB TurnCardBitmap(const TFastDIB& bitmap) {
    TFastDIB turned = bitmap.TurnedRight();
    if (turned.Bpp() != 24)
        turned.ConvertTo(24);
    return turned;
}

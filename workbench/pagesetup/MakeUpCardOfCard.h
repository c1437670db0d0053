#pragma once
// What the page set-up takes of an open card: its folder, name, size and
// preferred paper, as it is in memory.

#include "workbench/makeup/MakeUpCardInfo.h"

class TCard;

TMakeUpCardInfo MakeUpCardInfoOf(const TCard& card);

#pragma once
// A private registry, no film transitions, no parts hooked into the
// workbench; the workbench, its cards and every hook are gone again after
// each test.

#include "mainpanel/MainPanelPlacement.h"
#include "mainpanel/MainWorkbench.h"
#include "mainpanel/WorkbenchParts.h"

#include "CardsList.h"
#include "ModelHooks.h"
#include "foundation/RegistrySandbox.h"
#include "lx01_0_04__Films.h"

class MainWorkbenchSandbox : public RegistrySandbox {
protected:
    void SetUp() override {
        RegistrySandbox::SetUp();
        FilmList().SetTransitionPauses(0, 0);
        WorkbenchParts() = {};
    }
    void TearDown() override {
        DestroyMainWorkbench();
        ReleaseCardsList();
        ModelHooks() = {};
        SetDesktopWorkAreaProvider({});
        RegistrySandbox::TearDown();
    }
};

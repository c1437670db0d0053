#pragma once
// A private registry, no film transitions, no parts hooked into the
// workbench; the workbench, its cards and every hook are gone again after
// each test.

#include "workbench/mainpanel/MainPanelPlacement.h"
#include "workbench/mainpanel/MainWorkbench.h"
#include "workbench/mainpanel/WorkbenchParts.h"

#include "foundation/Films.h"
#include "model/CardsList.h"
#include "model/ModelHooks.h"
#include "tests/support/RegistrySandbox.h"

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

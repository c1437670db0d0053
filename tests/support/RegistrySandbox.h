#pragma once
// Gives a test fresh, empty registry hives of its own: both registry roots are
// moved into a private folder for the test's lifetime.

#include "TestFolder.h"

#include <QByteArray>
#include <gtest/gtest.h>

class RegistrySandbox : public testing::Test {
protected:
    void SetUp() override {
        m_oldUser = qgetenv("BRINDLE_USER_REGISTRY");
        m_oldMachine = qgetenv("BRINDLE_MACHINE_REGISTRY");
        qputenv("BRINDLE_USER_REGISTRY", m_registry.file(QStringLiteral("user")).toUtf8());
        qputenv("BRINDLE_MACHINE_REGISTRY", m_registry.file(QStringLiteral("machine")).toUtf8());
    }
    void TearDown() override {
        qputenv("BRINDLE_USER_REGISTRY", m_oldUser);
        qputenv("BRINDLE_MACHINE_REGISTRY", m_oldMachine);
    }

    // Makes the local machine's hive impossible to create, as for a user without
    // administrator rights: a file stands where its folder would be.
    void blockMachineHive() { m_registry.write(QStringLiteral("machine"), "not a folder"); }

    TestFolder m_registry;

private:
    QByteArray m_oldUser;
    QByteArray m_oldMachine;
};

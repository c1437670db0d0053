#include "model/ElementClasses.h"

#include "CardTestSupport.h"
#include "model/elements/ElementFactory.h"
#include "model/elements/ElementFiles.h"
#include "model/inscriptions/InscriptionElement.h"
#include "model/pictures/PictureElement.h"

#include "tests/support/ChildTest.h"

#include <gtest/gtest.h>

namespace {

// Set in the child run: the folder of a stored card to read there.
constexpr char kChildCard[] = "BRINDLE_TEST_CHILD_CARD";

} // namespace

using ElementClasses = CardTest;

// The test programs register the classes at start, as the program does.
TEST_F(ElementClasses, AreRegisteredAtStartAndAgainWithoutHarm) {
    for (const QString& name : {kCardClassName, kPictureClassName, kInscriptionClassName})
        EXPECT_TRUE(IsElementClassRegistered(name)) << name.toStdString();
    EXPECT_NO_THROW(RegisterElementClasses());
    EXPECT_NO_THROW(RequireElementClass(kCardClassName));
}

// A program that makes or reads a card before it registered the classes is
// told so by name, and no card with plain elements for children comes back.
TEST_F(ElementClasses, ACardMadeOrReadBeforeRegistrationRaisesANamedError) {
    if (qEnvironmentVariableIsSet(kChildCard)) {
        ASSERT_FALSE(IsElementClassRegistered(kCardClassName));
        const QString folder = qEnvironmentVariable(kChildCard);
        try {
            const std::unique_ptr<TCard> card = LoadCard(folder);
            ADD_FAILURE() << "a card read before registration";
        } catch (const EElementClassNotRegistered& error) {
            EXPECT_TRUE(error.Message().contains(kCardClassName)) << error.what();
            EXPECT_TRUE(error.Message().contains("RegisterElementClasses")) << error.what();
        }
        EXPECT_THROW(CreateNewCard("Early", "businesscard"), EElementClassNotRegistered);
        return;
    }
    auto card = CreateNewCard("Stored", "businesscard");
    card->AddChild(std::make_unique<TPictureElement>(), 0, false);
    SaveElement(card.get());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRINDLE_TEST_UNREGISTERED_ELEMENT_CLASSES"), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kChildCard), card->Folder());
    const ChildTestRun run = RerunThisTest(environment);
    ASSERT_TRUE(run.endedNormally()) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("[  PASSED  ] 1 test")) << run.output.toStdString();
}

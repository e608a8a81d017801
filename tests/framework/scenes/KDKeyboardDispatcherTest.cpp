/*
 * Checks how a released back key travels through the registered delegates: from the newest to the
 * oldest, until one returns true. Recording delegates append their names to one shared list, so a
 * test compares both who was asked and in what order. The dispatcher is a singleton, so the
 * fixture empties its list after each test.
 */
#include "framework/scenes/KDKeyboardDispatcher.h"

#include "support/EngineTest.h"

#include <gtest/gtest.h>

using kids::KDKeyboardDispatcher;

namespace {

struct Delegate : kids::KDKeyboardDispatcherDelegate {
    Delegate(std::string n, bool t, std::vector<std::string>* l) : name(std::move(n)), takes(t), log(l) {}
    bool onKeyReleased() override {
        log->push_back(name);
        // True ends the walk, false passes the key on to the delegate registered before this one.
        return takes;
    }
    std::string name;
    bool takes;
    std::vector<std::string>* log;
};

class KDKeyboardDispatcherTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dispatcher = KDKeyboardDispatcher::getInstance();
    }
    void TearDown() override {
        // Walks a copy of the list, since removeDelegate changes the dispatcher's own while the
        // loop runs.
        for (auto* d : std::vector<kids::KDKeyboardDispatcherDelegate*>(dispatcher->getDelegates())) {
            dispatcher->removeDelegate(d);
        }
        EngineTest::TearDown();
    }
    KDKeyboardDispatcher* dispatcher = nullptr;
    std::vector<std::string> calls;
};

} // namespace

TEST_F(KDKeyboardDispatcherTest, NewestDelegateFirstUntilOneTakesTheKey) {
    struct Case {
        bool aTakes, bTakes;
        std::vector<std::string> expected;
    };
    // B is added last and so is asked first. If B takes the key, A never hears of it; if B
    // declines, A is asked whatever its own answer will be.
    for (const Case& c : {Case{true, true, {"B"}}, Case{true, false, {"B", "A"}}, Case{false, false, {"B", "A"}}}) {
        calls.clear();
        Delegate a("A", c.aTakes, &calls), b("B", c.bTakes, &calls);
        dispatcher->addDelegate(&a);
        dispatcher->addDelegate(&b);
        pressBack();
        EXPECT_EQ(calls, c.expected) << c.aTakes << c.bTakes;
        dispatcher->removeDelegate(&b);
        dispatcher->removeDelegate(&a);
    }
}

TEST_F(KDKeyboardDispatcherTest, NoDelegatesAndOtherKeysDoNothing) {
    pressBack(); // nothing registered: no crash, nothing called
    Delegate a("A", true, &calls);
    dispatcher->addDelegate(&a);
    pressKey(engine::KeyCode::Menu);
    releaseKey(engine::KeyCode::Menu);
    pressKey(engine::KeyCode::Back); // only the release counts
    EXPECT_TRUE(calls.empty());
    releaseKey(engine::KeyCode::Back);
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
}

// The list does not filter duplicates: two adds give two calls for one key, and one removal takes
// out a single entry, leaving one call.
TEST_F(KDKeyboardDispatcherTest, DuplicatesAreAskedTwiceAndRemovedOneAtATime) {
    Delegate a("A", false, &calls);
    dispatcher->addDelegate(&a);
    dispatcher->addDelegate(&a);
    pressBack();
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));
    dispatcher->removeDelegate(&a);
    calls.clear();
    pressBack();
    EXPECT_EQ(calls, std::vector<std::string>{"A"});
    Delegate stranger("S", true, &calls);
    dispatcher->removeDelegate(&stranger); // absent: ignored
    EXPECT_EQ(dispatcher->getDelegates().size(), 1u);
}

TEST_F(KDKeyboardDispatcherTest, ADelegateRemovedDuringTheWalkIsNotAsked) {
    Delegate a("A", false, &calls);
    struct Remover : kids::KDKeyboardDispatcherDelegate {
        kids::KDKeyboardDispatcherDelegate* victim = nullptr;
        bool onKeyReleased() override {
            KDKeyboardDispatcher::getInstance()->removeDelegate(victim);
            return false;
        }
    } remover;
    remover.victim = &a;
    dispatcher->addDelegate(&a);
    // Added last, the remover is asked first and takes the other delegate out before its turn
    // comes. It returns false, so the walk does go on, and the empty list proves that the removed
    // entry was skipped.
    dispatcher->addDelegate(&remover);
    pressBack();
    EXPECT_TRUE(calls.empty());
}

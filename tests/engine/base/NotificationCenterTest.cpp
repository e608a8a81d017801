/*
 * Checks which observers a posted notification reaches. An observation belongs to a target address
 * and a name, may be narrowed to one posted object, and has its callback run inside
 * postNotification. The targets are plain local ints used only for their addresses.
 */
#include "engine/base/NotificationCenter.h"

#include "engine/scene/Node.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace {

using namespace engine;

class NotificationCenterTest : public testsupport::EngineTest {
protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
};

TEST_F(NotificationCenterTest, ObjectFiltersLetThroughOnlyTheirObject) {
    Node* soap = Node::create();
    Node* mask = Node::create();
    int any = 0, onlySoap = 0;
    int anyTarget, soapTarget;
    center()->addObserver(
        &anyTarget, [&](Ref*) { ++any; }, "NotifySoapFinished", nullptr);
    center()->addObserver(
        &soapTarget,
        [&](Ref* o) {
            EXPECT_EQ(o, soap);
            ++onlySoap;
        },
        "NotifySoapFinished", soap);

    center()->postNotification("NotifySoapFinished", soap);
    center()->postNotification("NotifySoapFinished", mask);
    center()->postNotification("NotifySoapFinished");
    center()->postNotification("NotifyMaskFinished", soap);
    // Three of the four posts carry the observed name, the one without an object included; just
    // one of them also carries soap.
    EXPECT_EQ(any, 3);
    EXPECT_EQ(onlySoap, 1);
}

TEST_F(NotificationCenterTest, RemovingOneOrAllObservationsOfATarget) {
    int target;
    std::vector<std::string> heard;
    center()->addObserver(
        &target, [&](Ref*) { heard.push_back("a"); }, "a", nullptr);
    center()->addObserver(
        &target, [&](Ref*) { heard.push_back("a-again"); }, "a", nullptr); // ignored: already observing
    center()->addObserver(
        &target, [&](Ref*) { heard.push_back("b"); }, "b", nullptr);
    center()->removeObserver(&target, "a");
    // Nothing may be heard here: the second registration was dropped when it was made, not kept
    // waiting behind the first.
    center()->postNotification("a");
    center()->postNotification("b");
    EXPECT_EQ(heard, std::vector<std::string>{"b"});
    // The result is the number of observations removed. "a" is already gone, so "b" alone counts.
    EXPECT_EQ(center()->removeAllObservers(&target), 1);
    center()->postNotification("b");
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalled) {
    int first, second;
    std::vector<std::string> heard;
    // Registered first and so called first, this observer removes both itself and the next one
    // while the post is still walking the list. The second post then finds nobody.
    center()->addObserver(
        &first,
        [&](Ref*) {
            heard.push_back("first");
            center()->removeAllObservers(&second);
            center()->removeAllObservers(&first);
        },
        "go", nullptr);
    center()->addObserver(
        &second, [&](Ref*) { heard.push_back("second"); }, "go", nullptr);
    center()->postNotification("go");
    center()->postNotification("go");
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}

} // namespace

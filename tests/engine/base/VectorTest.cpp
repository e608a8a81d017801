/*
 * Checks by reference counts that a Vector holds one reference for each entry, even when the same
 * node is in it twice.
 */
#include "engine/base/Vector.h"

#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class VectorTest : public testsupport::EngineTest {};

TEST_F(VectorTest, HoldsOneReferencePerEntryAndDropsItOnErase) {
    Node* bubble = Node::create();
    bubble->retain();
    {
        Vector<Node*> bubbles;
        bubbles.pushBack(bubble);
        bubbles.pushBack(bubble);
        EXPECT_EQ(bubble->getReferenceCount(), 4u); // ours, the pool's, two entries
        Vector<Node*> copy = bubbles;
        EXPECT_EQ(bubble->getReferenceCount(), 6u);
        // Erasing by index and then by object drops one reference each, from 6 back to 4.
        copy.erase(0);
        copy.eraseObject(bubble);
        EXPECT_TRUE(copy.empty());
        EXPECT_EQ(bubble->getReferenceCount(), 4u);
        bubbles.erase(7); // out of range: nothing happens
        EXPECT_EQ(bubbles.size(), 2u);
    }
    // The destroyed vector gave up its two entries, 4 - 2 = 2.
    EXPECT_EQ(bubble->getReferenceCount(), 2u);
    bubble->release();
}

} // namespace

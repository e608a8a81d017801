/*
 * Checks who owns an object and when it is destroyed, by reading reference counts, the pool's size
 * and a destruction counter. A new object starts with one reference: create leaves it to the
 * autorelease pool, while adopt takes it over. A RefPtr made from a plain pointer adds its own
 * reference, and a WeakRef adds none. Tests clear the pool by hand where its share must end before
 * the handle's.
 */
#include "engine/base/RefPtr.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Node.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class RefPtrTest : public testsupport::EngineTest {};

/// Counts its destructions; init fails on request.
class Probe : public Ref {
public:
    // Shared by all probes, so a test sets it to zero before counting.
    static int destroyed;
    bool init(bool succeed) { return succeed; }
    bool initNamed(int number, bool succeed) {
        this->number = number;
        return succeed;
    }
    int number = 0;

protected:
    // Constructor and destructor are protected, so probes are built through Creation and end by
    // their reference count, not by a plain new or delete.
    friend struct engine::Creation;
    Probe() = default;
    ~Probe() override { ++destroyed; }
};
int Probe::destroyed = 0;

/// Has no init() at all, like a listener or an instant action.
class Bare : public Ref {
protected:
    friend struct engine::Creation;
    Bare() = default;
};

TEST_F(RefPtrTest, HoldsOneReferenceAcrossCopyMoveAndReassignment) {
    Node* node = Node::create(); // the pool's reference
    {
        RefPtr<Node> held = node;
        EXPECT_EQ(node->getReferenceCount(), 2u);
        RefPtr<Node> copy = held;
        EXPECT_EQ(node->getReferenceCount(), 3u);
        // A move passes the reference on: the count stays at 3 and the source is left null, which
        // is why the moved-from handle is read next.
        RefPtr<Node> moved = std::move(copy);
        EXPECT_EQ(copy.get(), nullptr);
        EXPECT_EQ(node->getReferenceCount(), 3u);
        held = held.get(); // the same object again: never freed in between
        moved = moved;
        EXPECT_EQ(node->getReferenceCount(), 3u);
        moved = nullptr;
        EXPECT_EQ(node->getReferenceCount(), 2u);
    }
    EXPECT_EQ(node->getReferenceCount(), 1u);
}

TEST_F(RefPtrTest, AnOwningHandleOutlivesThePoolAndFreesOnLastRelease) {
    Probe::destroyed = 0;
    {
        RefPtr<Probe> kept = create<Probe>(true);
        ASSERT_NE(kept.get(), nullptr);
        // Drops the pool's reference and leaves the one in the handle, so the probe must survive
        // until the scope ends.
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Probe::destroyed, 0);
        EXPECT_EQ(kept->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Probe::destroyed, 1);
    {
        // A constructed object is not in the pool and already has its one reference. Adding
        // another here would leave the count at 2 and the probe undestroyed at the end of the
        // scope.
        RefPtr<Probe> adopted = RefPtr<Probe>::adopt(Creation::construct<Probe>());
        EXPECT_EQ(adopted->getReferenceCount(), 1u);
    }
    EXPECT_EQ(Probe::destroyed, 2);
}

TEST_F(RefPtrTest, CreateRunsTheInitialiserAndDestroysTheObjectWhenItFails) {
    Probe::destroyed = 0;
    // Noted beforehand to show that a failed create leaves nothing behind in the pool.
    const size_t pooled = AutoreleasePool::getInstance().size();
    EXPECT_EQ(create<Probe>(false), nullptr);
    EXPECT_EQ(create<Probe>(&Probe::initNamed, 7, false), nullptr);
    EXPECT_EQ(Probe::destroyed, 2);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), pooled);

    Probe* named = create<Probe>(&Probe::initNamed, 7, true);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->number, 7);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(named));
}

TEST_F(RefPtrTest, CreateTakesACallForOverloadedInitialisersAndNeedsNoneWithoutInit) {
    Probe::destroyed = 0;
    const size_t pooled = AutoreleasePool::getInstance().size();
    // A lambda can name one initialiser among overloads, where a bare member pointer would be
    // ambiguous. Its result decides whether the object is kept.
    EXPECT_EQ(create<Probe>([](Probe* p) { return p->initNamed(3, false); }), nullptr);
    EXPECT_EQ(Probe::destroyed, 1);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), pooled);

    Probe* called = create<Probe>([](Probe* p) { return p->initNamed(3, true); });
    ASSERT_NE(called, nullptr);
    EXPECT_EQ(called->number, 3);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(called));

    // With no initialiser to run there is nothing to fail, and the object goes to the pool as it
    // is.
    Bare* bare = create<Bare>();
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(bare));
}

TEST_F(RefPtrTest, AWeakHandleReadsNullOnceTheObjectIsGone) {
    WeakRef<Node> watcher;
    WeakRef<Node> copy;
    {
        RefPtr<Node> owner = Node::create();
        // Makes the owner's reference the last, so leaving the scope destroys the node while both
        // weak handles still watch it.
        AutoreleasePool::getInstance().clear();
        watcher = owner.get();
        copy = watcher;
        EXPECT_EQ(watcher.get(), owner.get());
        EXPECT_EQ(owner->getReferenceCount(), 1u); // watching adds no reference
    }
    EXPECT_EQ(watcher.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(watcher);
    // The last holder of the link frees it as it goes (the leak sanitizer checks).
}

} // namespace

#include "core/Locator.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivo {
namespace {

class Meter {
public:
    virtual ~Meter() = default;
    virtual int Read() const = 0;
    static Meter& Fallback()
    {
        static struct : Meter {
            int Read() const override { return -1; }
        } stopped;
        return stopped;
    }
};

struct FixedMeter : Meter {
    explicit FixedMeter(int t) : t(t) {}
    int Read() const override { return t; }
    int t;
};

// A provider that is a scene-style object, with an id that dies with it.
struct ObjectMeter : Object, Meter {
    int Read() const override { return 7; }
};

TEST(Locator, ProvidedOrFallbackAndWithdrawnOnlyByItsProvider)
{
    EXPECT_EQ(Locator::Find<Meter>(), nullptr);
    EXPECT_EQ(Locator::Get<Meter>().Read(), -1) << "the stand-in answers while nobody provides one";

    FixedMeter a(1), b(2);
    Locator::Provide<Meter>(&a);
    EXPECT_EQ(Locator::Get<Meter>().Read(), 1);
    Locator::Withdraw<Meter>(&b);
    EXPECT_EQ(Locator::Find<Meter>(), &a) << "someone else's withdrawal changes nothing";
    EXPECT_FALSE(Locator::ProvideFirst<Meter>(&b));
    EXPECT_EQ(Locator::Find<Meter>(), &a) << "the first one made wins";
    Locator::Withdraw<Meter>(&a);
    EXPECT_EQ(Locator::Find<Meter>(), nullptr);
}

TEST(Locator, AFreedObjectIsNeverFound)
{
    auto clock = std::make_unique<ObjectMeter>();
    Locator::Provide<Meter>(clock.get());
    EXPECT_EQ(Locator::Get<Meter>().Read(), 7);
    clock.reset();
    EXPECT_EQ(Locator::Find<Meter>(), nullptr);
    EXPECT_EQ(Locator::Get<Meter>().Read(), -1);
}

TEST(Locator, ScopesPutBackWhatWasThereNewestFirst)
{
    static int flag = 0;
    FixedMeter outer(1), inner(2);
    {
        Locator::Scope first;
        first.Provide<Meter>(outer).Set(flag, 5);
        {
            Locator::Scope second;
            second.Provide<Meter>(inner).Set(flag, 6);
            EXPECT_EQ(Locator::Get<Meter>().Read(), 2);
            EXPECT_EQ(flag, 6);
        }
        EXPECT_EQ(Locator::Get<Meter>().Read(), 1);
        EXPECT_EQ(flag, 5);

        // Providing one type twice in one scope still ends with the state before it.
        first.Provide<Meter>(inner);
        EXPECT_EQ(Locator::Get<Meter>().Read(), 2);
    }
    EXPECT_EQ(Locator::Find<Meter>(), nullptr);
    EXPECT_EQ(flag, 0);
}

// The cloud gateway provides itself when it is made and withdraws itself when
// it goes; a test fixture provides it too. The scope must not bring back the
// freed gateway, nor keep one that is no longer there.
TEST(Locator, AScopeNeverPutsBackAnObjectThatProvidedItself)
{
    struct SelfMeter : Meter {
        SelfMeter() { Locator::ProvideFirst<Meter>(this); }
        ~SelfMeter() override { Locator::Withdraw<Meter>(this); }
        int Read() const override { return 3; }
    };
    static bool restored = false;
    {
        Locator::Scope scope;
        scope.OnUndo([] { restored = true; });
        auto self = std::make_unique<SelfMeter>();
        scope.Provide<Meter>(*self);
        EXPECT_EQ(Locator::Get<Meter>().Read(), 3);
        self.reset();
        EXPECT_EQ(Locator::Find<Meter>(), nullptr);
    }
    EXPECT_EQ(Locator::Find<Meter>(), nullptr) << "not the freed one";
    EXPECT_TRUE(restored);
}

} // namespace
} // namespace tessivo

// The event bus (listener kinds, order, removal, the error messages), its listener values and the
// plain singleton.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/callback.h"
#include "game/core/event_center.h"
#include "game/core/game_event_type.h"
#include "game/core/singleton.h"

namespace event_center_test {
/// A game-side argument type without a short name of its own.
struct GuestTicket {
    int room = 0;
};
}  // namespace event_center_test

namespace {

using event_center_test::GuestTicket;

class EventCenterTest : public testing::Test {
protected:
    // The listener table is static and outlives each test, while the listeners capture the fixture
    // by pointer. Clearing on both sides keeps leftovers from being called after their fixture is
    // gone.
    void SetUp() override { EventCenter::ClearAllListener(); }
    void TearDown() override { EventCenter::ClearAllListener(); }

    /// A listener that writes rName (and its argument, if any) to the call log.
    CallBack<> Named(const std::string& rName) {
        // Each call makes a listener with an identity of its own, even for the same rName. A test
        // that wants to remove a listener must therefore keep the value it added. The name is
        // captured by copy, as rName may be a temporary.
        return CallBack<>([this, rName] { mCalls.push_back(rName); });
    }
    CallBack<int> NamedInt(const std::string& rName) {
        return CallBack<int>(
            [this, rName](int rValue) { mCalls.push_back(rName + " " + std::to_string(rValue)); });
    }

    std::vector<std::string> mCalls;
};

/// Runs rAction and returns the EventCenterError message it raised ("" if none).
std::string ErrorOf(const std::function<void()>& rAction) {
    // Other exception types are not caught here, so they escape and fail the test instead of
    // passing for a message.
    try {
        rAction();
    } catch (const EventCenterError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(EventCenterEventNameTest, NamesAreTheEnumeratorNames) {
    const std::pair<GameEventType, const char*> cases[] = {
        {GameEventType::UseCoin, "UseCoin"},
        {GameEventType::SkinPanelAdsAddCoin, "SkinPanelAdsAddCoin"},
        {GameEventType::UpdateCoinTxt, "UpdateCoinTxt"},
        {GameEventType::OnClosedStorePanel, "OnClosedStorePanel"},
        {GameEventType::SkinPanelCloseBtnClick, "SkinPanelCloseBtnClick"},
        {GameEventType::UnlockSkinItem, "UnlockSkinItem"},
        {GameEventType::SkinItemClick, "SkinItemClick"},
    };
    // Besides the names, the loop pins the numeric values: UseCoin is 0 and each following row is
    // one higher, up to SkinItemClick at 6, so the rows must stay in enumerator order.
    int expectedValue = 0;
    for (const auto& [type, name] : cases) {
        EXPECT_EQ(GameEventTypeName(type), name);
        EXPECT_EQ(static_cast<int>(type), expectedValue++) << name;
    }
    // A value without an enumerator falls back to its number as text.
    EXPECT_EQ(GameEventTypeName(static_cast<GameEventType>(42)), "42");
}

TEST(EventCenterCallBackTest, KindNamesTheArgumentTypes) {
    EXPECT_EQ(CallBack<>::Kind(), "CallBack");
    EXPECT_EQ(CallBack<int>::Kind(), "CallBack<int>");
    EXPECT_EQ((CallBack<int, float, bool, std::string, double>::Kind()),
              "CallBack<int, float, bool, std::string, double>");
    EXPECT_EQ(CallBack<const std::string&>::Kind(), "CallBack<const std::string&>");
    // A type without a short name is written with its namespace, which is why GuestTicket is
    // declared in a named namespace and not in the unnamed one.
    EXPECT_EQ(CallBack<GuestTicket>::Kind(), "CallBack<event_center_test::GuestTicket>");
}

TEST(EventCenterCallBackTest, MulticastRunsInOrderAndRemovesTheLastRegistration) {
    std::string calls;
    const CallBack<int> a([&](int rValue) { calls += "a" + std::to_string(rValue); });
    const CallBack<int> b([&](int rValue) { calls += "b" + std::to_string(rValue); });

    CallBack<int> list = a + b + a;
    EXPECT_EQ(list.Count(), 3u);
    list(1);
    EXPECT_EQ(calls, "a1b1a1");

    calls.clear();
    // Had the first a been removed instead, the call would give "b2a2".
    list -= a;  // the later a goes, so b still follows the first a
    list(2);
    EXPECT_EQ(calls, "a2b2");

    calls.clear();
    // The lambda is wrapped anew, so it matches no entry, and removing it is not an error.
    list -= CallBack<int>([&](int) { calls += "stranger"; });  // not registered: unchanged
    list(3);
    EXPECT_EQ(calls, "a3b3");

    list -= a;
    list -= b;
    EXPECT_TRUE(list.Empty());
    // Calling an empty list is allowed and does nothing, so the log keeps its last text.
    list(4);
    EXPECT_EQ(calls, "a3b3");
}

TEST(EventCenterCallBackTest, IdentityIsSharedByCopiesOnly) {
    auto lambda = [] {};
    const CallBack<> first(lambda);
    const CallBack<> copy = first;
    // Wrapping the same lambda a second time makes a new identity; what the callable does plays no
    // part in the comparison.
    const CallBack<> sameLambdaAgain(lambda);

    EXPECT_TRUE(first == copy);
    EXPECT_FALSE(first == sameLambdaAgain);
    // Lists compare entry by entry and in order, so the same two entries swapped are a different
    // list.
    EXPECT_TRUE((first + sameLambdaAgain) == (copy + sameLambdaAgain));
    EXPECT_FALSE((first + sameLambdaAgain) == (sameLambdaAgain + first));
    EXPECT_TRUE(CallBack<>(static_cast<void (*)()>(nullptr)).Empty());
}

TEST(EventCenterCallBackTest, RemovingAListRemovesItsLastContiguousRun) {
    std::string calls;
    const CallBack<> a([&] { calls += "a"; });
    const CallBack<> b([&] { calls += "b"; });
    const CallBack<> c([&] { calls += "c"; });

    // From a b c a b the last a b goes and leaves a b c; removing the first run would leave c a b.
    CallBack<> list = a + b + c + a + b;
    list -= a + b;
    list();
    EXPECT_EQ(calls, "abc");

    calls.clear();
    CallBack<> other = a + c;
    // Both entries are in the list, but not in this order. Taking them out one by one would empty
    // it, so the unchanged result shows that a list is removed as a whole or not at all.
    other -= c + a;  // not a run of the list: unchanged
    other();
    EXPECT_EQ(calls, "ac");
}

TEST_F(EventCenterTest, AddingAnotherKindRaisesAndLeavesTheTableUnchanged) {
    EventCenter::AddListener(GameEventType::UnlockSkinItem, NamedInt("unlock"));

    // The message gives the event, the kind already registered and the kind that was to be added,
    // in that order. The texts are compared in full, so a change of wording in EventCenter has to
    // be made here too.
    EXPECT_EQ(ErrorOf([&] { EventCenter::AddListener(GameEventType::UnlockSkinItem, Named("no argument")); }),
              "尝试为事件UnlockSkinItem添加不同类型的委托，当前事件所对应的委托是CallBack<int>，"
              "要添加的委托类型为CallBack");
    EXPECT_EQ(ErrorOf([&] {
                  EventCenter::AddListener(GameEventType::UnlockSkinItem,
                                           CallBack<int, std::string>([](int, std::string) {}));
              }),
              "尝试为事件UnlockSkinItem添加不同类型的委托，当前事件所对应的委托是CallBack<int>，"
              "要添加的委托类型为CallBack<int, std::string>");

    EventCenter::Broadcast(GameEventType::UnlockSkinItem, 3);
    EXPECT_EQ(mCalls, std::vector<std::string>{"unlock 3"});
}

TEST_F(EventCenterTest, BroadcastWithoutListenersDoesNothing) {
    // The first listener fixes an event's kind. Without one there is nothing to compare with, so
    // differing argument lists pass on the same event.
    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UseCoin));
    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UseCoin, 10));
    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UseCoin, 1, 2.0f, true, std::string("x"), 5.0));

    // Listeners of other events are not reached.
    EventCenter::AddListener(GameEventType::UpdateCoinTxt, Named("label"));
    EventCenter::Broadcast(GameEventType::UseCoin);
    EXPECT_TRUE(mCalls.empty());
}

TEST_F(EventCenterTest, BroadcastOfAnotherKindRaisesAndCallsNobody) {
    EventCenter::AddListener(GameEventType::SkinItemClick, NamedInt("click"));
    const std::string message = "广播事件错误：事件SkinItemClick对应委托具有不同的类型";

    // The types must match exactly: a float does not convert to the registered int. The string
    // case names its type because the literal alone would be deduced as a character pointer. This
    // message names no kinds, so one text serves all four cases.
    const std::pair<const char*, std::function<void()>> broadcasts[] = {
        {"no argument", [] { EventCenter::Broadcast(GameEventType::SkinItemClick); }},
        {"float", [] { EventCenter::Broadcast(GameEventType::SkinItemClick, 1.0f); }},
        {"two ints", [] { EventCenter::Broadcast(GameEventType::SkinItemClick, 1, 2); }},
        {"string", [] { EventCenter::Broadcast<std::string>(GameEventType::SkinItemClick, "1"); }},
    };
    for (const auto& [name, broadcast] : broadcasts) EXPECT_EQ(ErrorOf(broadcast), message) << name;
    EXPECT_TRUE(mCalls.empty());
}

TEST_F(EventCenterTest, ListenersRunInOrderOfAdditionWithTheBroadcastValues) {
    EventCenter::AddListener(GameEventType::UnlockSkinItem, NamedInt("first"));
    EventCenter::AddListener(GameEventType::UnlockSkinItem, NamedInt("second"));
    EventCenter::AddListener(GameEventType::UnlockSkinItem, NamedInt("third"));

    EventCenter::Broadcast(GameEventType::UnlockSkinItem, 7);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"first 7", "second 7", "third 7"}));
}

TEST_F(EventCenterTest, FiveArgumentListenersGetEveryValue) {
    std::string seen;
    EventCenter::AddListener(
        GameEventType::UseCoin,
        CallBack<int, float, bool, std::string, GuestTicket>(
            [&](int rCoins, float rScale, bool rAd, std::string rWhere, GuestTicket rTicket) {
                seen = std::to_string(rCoins) + " " + std::to_string(rScale) + " " + (rAd ? "ad" : "no ad") +
                       " " + rWhere + " " + std::to_string(rTicket.room);
            }));

    // The argument types select the kind, so each value is given in the listener's exact type: 1.5
    // without the f would be a double, and a bare literal would not be a std::string. The scale
    // reads 1.500000 because std::to_string prints six decimals.
    EventCenter::Broadcast(GameEventType::UseCoin, 30, 1.5f, true, std::string("spa"), GuestTicket{12});
    EXPECT_EQ(seen, "30 1.500000 ad spa 12");
}

TEST_F(EventCenterTest, RemovingTheOnlyListenerDropsTheEntry) {
    // Kept in a variable because the removal below needs the same identity.
    const CallBack<int> unlock = NamedInt("unlock");
    EventCenter::AddListener(GameEventType::UnlockSkinItem, unlock);
    EventCenter::RemoveListener(GameEventType::UnlockSkinItem, unlock);

    // No entry any more: broadcasts of any kind are ignored, and another kind may register.
    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UnlockSkinItem));
    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UnlockSkinItem, 1));
    EXPECT_NO_THROW(EventCenter::AddListener(GameEventType::UnlockSkinItem, Named("plain")));
    EventCenter::Broadcast(GameEventType::UnlockSkinItem);
    EXPECT_EQ(mCalls, std::vector<std::string>{"plain"});
}

TEST_F(EventCenterTest, RemoveErrorsNameTheEventAndKinds) {
    EventCenter::AddListener(GameEventType::OnClosedStorePanel, Named("closed"));
    // The kind is checked before the identity, and the failed removal leaves the registered
    // listener in place, as the broadcast after it shows.
    EXPECT_EQ(
        ErrorOf([&] { EventCenter::RemoveListener(GameEventType::OnClosedStorePanel, NamedInt("closed")); }),
        "移除监听错误：尝试为事件OnClosedStorePanel移除不同类型的委托，当前委托类型为CallBack，"
        "要移除的委托类型为CallBack<int>");
    EventCenter::Broadcast(GameEventType::OnClosedStorePanel);
    EXPECT_EQ(mCalls, std::vector<std::string>{"closed"});

    // Registering an empty listener value leaves the event with an entry but no listener.
    EventCenter::AddListener(GameEventType::SkinPanelCloseBtnClick, CallBack<>());
    EXPECT_EQ(
        ErrorOf([&] { EventCenter::RemoveListener(GameEventType::SkinPanelCloseBtnClick, Named("close")); }),
        "移除监听错误：事件SkinPanelCloseBtnClick没有对应的委托");
    EXPECT_EQ(ErrorOf([] { EventCenter::Broadcast(GameEventType::SkinPanelCloseBtnClick); }),
              "广播事件错误：事件SkinPanelCloseBtnClick对应委托具有不同的类型");
}

TEST_F(EventCenterTest, RemovingFromAnEventWithoutEntryOrAnUnknownCallableChangesNothing) {
    EXPECT_NO_THROW(EventCenter::RemoveListener(GameEventType::UpdateCoinTxt, Named("label")));
    // Had the removal above created an entry of the kind without arguments, this broadcast with an
    // int would raise.
    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UpdateCoinTxt, 5));  // still no entry

    EventCenter::AddListener(GameEventType::UpdateCoinTxt, NamedInt("label"));
    // Same name and same kind but a new identity, so nothing matches; unlike a wrong kind, this
    // raises no error.
    EventCenter::RemoveListener(GameEventType::UpdateCoinTxt, NamedInt("label"));  // another identity
    EventCenter::Broadcast(GameEventType::UpdateCoinTxt, 5);
    EXPECT_EQ(mCalls, std::vector<std::string>{"label 5"});
}

TEST_F(EventCenterTest, TheSameCallableTwiceIsCalledTwiceUntilRemovedOnce) {
    const CallBack<int> coins = NamedInt("coins");
    const CallBack<int> other = NamedInt("other");
    EventCenter::AddListener(GameEventType::SkinPanelAdsAddCoin, coins);
    EventCenter::AddListener(GameEventType::SkinPanelAdsAddCoin, other);
    EventCenter::AddListener(GameEventType::SkinPanelAdsAddCoin, coins);

    EventCenter::Broadcast(GameEventType::SkinPanelAdsAddCoin, 50);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"coins 50", "other 50", "coins 50"}));

    mCalls.clear();
    // The later of the two registrations goes, so coins still runs before other; removing the
    // earlier one would turn the order round.
    EventCenter::RemoveListener(GameEventType::SkinPanelAdsAddCoin, coins);
    EventCenter::Broadcast(GameEventType::SkinPanelAdsAddCoin, 60);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"coins 60", "other 60"}));
}

TEST_F(EventCenterTest, ClearAllListenerRemovesEveryEntry) {
    EventCenter::AddListener(GameEventType::UseCoin, NamedInt("spend"));
    EventCenter::AddListener(GameEventType::SkinItemClick, NamedInt("click"));
    EventCenter::ClearAllListener();

    EXPECT_NO_THROW(EventCenter::Broadcast(GameEventType::UseCoin, 1));
    // Clearing forgets the kinds as well as the listeners: this event was registered with an int
    // and now takes a listener without arguments.
    EXPECT_NO_THROW(EventCenter::AddListener(GameEventType::SkinItemClick, Named("plain")));
    EventCenter::Broadcast(GameEventType::SkinItemClick);
    EXPECT_EQ(mCalls, std::vector<std::string>{"plain"});
}

TEST_F(EventCenterTest, ABroadcastReachesTheListenersRegisteredWhenItStarted) {
    // Declared first and assigned afterwards so that the lambda can refer to its own listener. It
    // captures the variable by reference; a copy taken at that point would be the still empty
    // value, and the removal inside would not find the listener.
    CallBack<> selfRemoving;
    selfRemoving = CallBack<>([&] {
        mCalls.push_back("closes itself");
        EventCenter::RemoveListener(GameEventType::OnClosedStorePanel, selfRemoving);
        EventCenter::AddListener(GameEventType::OnClosedStorePanel, Named("added during broadcast"));
    });
    EventCenter::AddListener(GameEventType::OnClosedStorePanel, selfRemoving);
    EventCenter::AddListener(GameEventType::OnClosedStorePanel, Named("after"));

    // The listener changes the list while it is being run. This broadcast keeps to the list it
    // started with, so "after" is not skipped and the new listener has to wait for the next one.
    EventCenter::Broadcast(GameEventType::OnClosedStorePanel);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"closes itself", "after"}));

    mCalls.clear();
    EventCenter::Broadcast(GameEventType::OnClosedStorePanel);
    EXPECT_EQ(mCalls, (std::vector<std::string>{"after", "added during broadcast"}));
}

namespace {

/// Counts its constructions and initialisations; Initialize also checks that it can reach
/// Instance() already.
class ConciergeDesk : public Singleton<ConciergeDesk> {
public:
    ConciergeDesk() { ++sConstructed; }

    // Static, so that a test can read the counts without calling Instance() and thereby creating
    // the object.
    static inline int sConstructed = 0;
    static inline int sInitialized = 0;
    static inline const ConciergeDesk* sSeenByInitialize = nullptr;
    int mOpenedDesks = 0;

protected:
    void Initialize() override {
        ++sInitialized;
        ++mOpenedDesks;
        // Instance() is called while the object is still being initialised. It must return this
        // same object and not start a second construction or initialisation, which the counts of 1
        // in the test confirm.
        sSeenByInitialize = &Instance();
    }
};

}  // namespace

TEST(SingletonTest, CreatedOnFirstUseAndInitializedOnce) {
    // Nothing is built before the first use; a repeated run (--gtest_repeat) finds it built.
    static int runs = 0;
    // The object lives as long as the process, so a count of 0 can be expected on the first run
    // only.
    if (runs++ == 0) {
        EXPECT_EQ(ConciergeDesk::sConstructed, 0);
    }

    ConciergeDesk& desk = ConciergeDesk::Instance();
    EXPECT_EQ(ConciergeDesk::sConstructed, 1);
    EXPECT_EQ(ConciergeDesk::sInitialized, 1);
    EXPECT_EQ(ConciergeDesk::sSeenByInitialize, &desk);
    // This member is raised in Initialize, so 1 means that the object was already initialised when
    // Instance() returned it.
    EXPECT_EQ(desk.mOpenedDesks, 1);

    EXPECT_EQ(&ConciergeDesk::Instance(), &desk);
    EXPECT_EQ(ConciergeDesk::sConstructed, 1);
    EXPECT_EQ(ConciergeDesk::sInitialized, 1);
}

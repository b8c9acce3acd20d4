// UI events and view data: binding, unbinding and dispatch order, handler identity, changes
// during a dispatch, and reading values from EventArg and MG_ViewData.
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ui_framework/mg_ui_event_manager.h"
#include "game/ui_framework/mg_view_data.h"

namespace {

/// A plain object whose method handlers write to a shared list.
struct Listener {
    std::string name;
    // Points to the fixture's list, which the listeners share; the order of entries in it is
    // therefore the order in which the handlers ran.
    std::vector<std::string>* heard;
    // Writes the name and the first value, such as "a:10". The value must be an int if there is
    // one.
    void On(const EventArg& rArg) { heard->push_back(name + ":" + std::to_string(rArg.GetValue<int>())); }
    void Other(const EventArg&) { heard->push_back(name + ":other"); }
};

class MGUIEventManagerTest : public ::testing::Test {
protected:
    // Builds a new handler on every call, so unbinding with H(a) works only because handlers
    // compare by object and method. The listener must outlive the handler, which calls it through
    // its address.
    MG_EventHandler H(Listener& rListener) { return MG_EventHandler::Method(&rListener, &Listener::On); }
    std::vector<std::string> heard;
    Listener a{"a", &heard}, b{"b", &heard}, c{"c", &heard};
    MG_UIEventManager mgr;
};

TEST_F(MGUIEventManagerTest, HandlersAreEqualWhenTheyCallOneMethodOnOneObject) {
    EXPECT_TRUE(H(a) == H(a));
    EXPECT_FALSE(H(a) == H(b));
    EXPECT_FALSE(H(a) == MG_EventHandler::Method(&a, &Listener::Other));
    MG_EventHandler lambda = [](const EventArg&) {};
    MG_EventHandler copy = lambda;
    // A handler made from a lambda has no object and method to compare: a copy equals its
    // original, while a handler wrapped separately does not.
    EXPECT_TRUE(copy == lambda);
    EXPECT_FALSE(MG_EventHandler([](const EventArg&) {}) == lambda);
}

TEST_F(MGUIEventManagerTest, BindingTwiceStoresOnceAndCodesAreSeparate) {
    mgr.BindEvent(1, H(a));
    // The list for code 1 still holds one handler, so sending 10 gives a single "a:10".
    mgr.BindEvent(1, H(a));
    mgr.BindEvent(2, H(a));
    mgr.SendEvent(1, 10);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:10"}));
    // Only the list of code 1 loses the handler. The 11 is heard by nobody, while the 12 still
    // arrives through code 2.
    mgr.UnBindEvent(1, H(a));
    mgr.SendEvent(1, 11);
    mgr.SendEvent(2, 12);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:10", "a:12"}));
    EXPECT_TRUE(mgr.HasCode(1));  // an emptied list stays registered
    EXPECT_EQ(mgr.HandlerCount(1), 0u);
}

TEST_F(MGUIEventManagerTest, HandlersRunInBindingOrderAndARebindGoesLast) {
    mgr.BindEvent(1, H(a));
    mgr.BindEvent(1, H(b));
    mgr.BindEvent(1, H(c));
    // Unbinding leaves b, c, and binding again appends, giving b, c, a. The old place is not kept.
    mgr.UnBindEvent(1, H(a));
    mgr.BindEvent(1, H(a));
    mgr.SendEvent(1, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"b:3", "c:3", "a:3"}));
}

TEST_F(MGUIEventManagerTest, UnbindingWhatIsNotBoundAndSendingToNobodyDoNothing) {
    // Unbinding under an unknown code must not register that code, unlike a list that was filled
    // and then emptied.
    mgr.UnBindEvent(9, H(a));
    EXPECT_FALSE(mgr.HasCode(9));
    mgr.BindEvent(1, H(a));
    mgr.UnBindEvent(1, H(b));
    EXPECT_EQ(mgr.HandlerCount(1), 1u);
    mgr.SendEvent(9, 1);
    // A ready-made EventArg is passed on as it is and not wrapped as a value inside another one,
    // so the handler reads 5 directly.
    mgr.SendEvent(1, EventArg(5));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:5"}));
}

TEST_F(MGUIEventManagerTest, EveryHandlerSeesTheSameValuesAndNoValuesReadAsDefaults) {
    std::vector<std::string> seen;
    auto record = [&](const EventArg& e) {
        seen.push_back(std::to_string(e.GetValue<int>(0)) + "|" + e.GetValue<std::string>(1) + "|" +
                       (e.GetValue<Listener*>(2) ? "ptr" : "null"));
    };
    // The lambda is converted once and the handler bound twice, so both binds have the same
    // identity. Converting record again makes a different handler, although the code it runs is
    // the same.
    const MG_EventHandler handler = record;
    mgr.BindEvent(1, handler);
    mgr.BindEvent(1, handler);                  // the same handler: stored once
    mgr.BindEvent(1, MG_EventHandler(record));  // a handler of its own
    mgr.SendEvent(1, 7, "coins", &a);
    mgr.SendEvent(1);
    // Two stored handlers and two sends give four entries. The send without values reads as 0, an
    // empty string and a null pointer.
    EXPECT_EQ(seen, (std::vector<std::string>{"7|coins|ptr", "7|coins|ptr", "0||null", "0||null"}));
}

TEST_F(MGUIEventManagerTest, ChangingTheListOfTheCodeBeingSentIsAnInvalidOperation) {
    struct Case {
        const char* name;
        // Runs inside the handler while code 1 is being sent.
        std::function<void()> change;
        bool raises;
    };
    // Declared ahead of the cases because their lambdas refer to it. It is assigned anew in each
    // round, before the send that uses it.
    MG_EventHandler self;
    const Case cases[] = {
        {"bind another", [&] { mgr.BindEvent(1, H(c)); }, true},
        {"unbind itself", [&] { mgr.UnBindEvent(1, self); }, true},
        {"bind one already there", [&] { mgr.BindEvent(1, self); }, false},
        {"unbind one not there", [&] { mgr.UnBindEvent(1, H(c)); }, false},
        {"bind for another code", [&] { mgr.BindEvent(2, H(c)); }, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A fresh manager in each round keeps the bindings left by one case out of the next.
        mgr = MG_UIEventManager();
        self = MG_EventHandler([&](const EventArg&) { k.change(); });
        mgr.BindEvent(1, self);
        // Only a call that really alters the list of code 1 raises. Binding a handler already
        // there, unbinding one that is absent or binding under code 2 leaves that list as it was.
        if (k.raises) {
            EXPECT_THROW(mgr.SendEvent(1), MG_InvalidOperationError);
        } else {
            EXPECT_NO_THROW(mgr.SendEvent(1));
        }
    }
}

TEST(MGViewDataTest, ReadingValuesPastTheEndOrOfAnotherKind) {
    const EventArg none;
    const MG_ViewData empty("Empty");
    // EventArg forgives an index past the end and returns the type's default, whereas MG_ViewData
    // throws for the same read. A negative index throws for both.
    EXPECT_EQ(none.GetValue<int>(0), 0);
    EXPECT_EQ(none.GetValue<float>(3), 0.0f);
    EXPECT_THROW(empty.GetValue(0), std::out_of_range);
    EXPECT_THROW(empty.GetValue<int>(0), std::out_of_range);
    EXPECT_THROW(none.GetValue<int>(-1), std::out_of_range);

    int target = 0;
    const MG_ViewData data("Money", 120, "label", nullptr, &target);
    EXPECT_EQ(data.code, "Money");
    EXPECT_EQ(data.Count(), 4u);
    EXPECT_EQ(data.GetValue<int>(0), 120);
    EXPECT_EQ(data.GetValue<std::string>(1), "label");  // a string literal is kept as std::string
    EXPECT_EQ(data.GetValue<int*>(2), nullptr);         // a null value stays null
    EXPECT_EQ(data.GetValue<int*>(3), &target);
    EXPECT_EQ(std::any_cast<int>(data.GetValue(0)), 120);
    // The stored type must match exactly: the int 120 is not converted to float. Likewise a null
    // value can be read as a pointer but not as an int.
    EXPECT_THROW(data.GetValue<float>(0), std::bad_any_cast);
    EXPECT_THROW(data.GetValue<int>(2), std::bad_any_cast);
    EXPECT_THROW(data.GetValue(-1), std::out_of_range);
    // 1.5 is stored as a double. The default of EventArg covers only missing values, not values of
    // another type.
    EXPECT_THROW(EventArg(1.5).GetValue<int>(0), std::bad_any_cast);
}

}  // namespace

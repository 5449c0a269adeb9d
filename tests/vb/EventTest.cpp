/*
 * Exercises events and the error trapping built on them. Connect ties a handler to a connection
 * object, Raise runs the connected handlers, and Trap turns an exception into an error event plus
 * a fallback return value. Handlers here write to locals captured by reference, which the tests
 * then compare.
 */
#include "vb/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vb/Convert.h"
#include "vb/Trap.h"

namespace {

TEST(Event, HandlersLiveAsLongAsTheirConnection) {
  vb::Event<int&> event;
  int calls = 0;
  {
    auto c = event.Connect([&](int& v) { ++calls; v = 42; });
    int value = 0;
    event.Raise(value);
    EXPECT_EQ(value, 42);  // by-reference arguments reach the raiser
  }
  // The connection went out of scope with the block, so this raise finds no handler and calls
  // stays at 1.
  int value = 0;
  event.Raise(value);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(event.HasHandlers());
}

TEST(Event, HandlerDisconnectedDuringARaiseIsNotCalled) {
  // A handler may destroy another subscriber; that subscriber's handler must
  // not run afterwards in the same raise, since what it refers to is gone.
  vb::Event<> event;
  std::vector<std::string> calls;
  // Declared before the handlers so that the first one can capture it by reference and disconnect
  // it later.
  vb::Connection second;
  auto first = event.Connect([&] {
    calls.push_back("first");
    second.Disconnect();
  });
  second = event.Connect([&] { calls.push_back("second"); });
  vb::Connection selfRemoving;
  selfRemoving = event.Connect([&] {
    calls.push_back("self");
    selfRemoving.Disconnect();  // its own disconnect while running is safe
  });
  event.Raise();
  event.Raise();
  // The first raise runs "first", skips "second" and runs "self"; the second raise finds only
  // "first".
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "self", "first"}));
}

// Owns copies of the text, because the handler receives string views that do not keep it alive.
struct Seen {
  vb::ErrorInfo error;
  std::string library, cls, procedure;
};

TEST(Trap, EscapingErrorsBecomeOnErrorAndTheFailureValue) {
  vb::ErrorEvent onError;
  std::vector<Seen> seen;
  auto c = onError.Connect([&](const vb::ErrorInfo& e, std::string_view l, std::string_view k, std::string_view p) {
    seen.push_back({e, std::string(l), std::string(k), std::string(p)});
  });
  const vb::ErrorSource source{&onError, "VTMDoorObj10", "CDoor"};

  EXPECT_EQ(vb::Trap(source, "Load()", false, [] { return true; }), true);
  EXPECT_TRUE(seen.empty());

  // 40000 does not fit an int16_t, so the lambda raises and Trap returns the given failure value,
  // 0.
  EXPECT_EQ(vb::Trap(source, vb::PropertyLet("Kind"), int16_t{0}, [] { return vb::ToInt16(40000); }), 0);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].error.Number, vb::err::Overflow);
  EXPECT_EQ(seen[0].error.Description, "Overflow");
  EXPECT_EQ(seen[0].library, "VTMDoorObj10");
  EXPECT_EQ(seen[0].cls, "CDoor");
  EXPECT_EQ(seen[0].procedure, "Kind [PropertyLet]");

  // An exception that is not a vb::Error is reported under a general number, with its what() text
  // as the description.
  EXPECT_FALSE(vb::TrapVoid(source, "Save()", [] { throw std::runtime_error("disk full"); }));
  EXPECT_EQ(seen[1].error.Number, vb::err::InvalidProcedureCall);
  EXPECT_EQ(seen[1].error.Description, "disk full");
}

TEST(Trap, RelayPassesArgumentsUnchanged) {
  vb::ErrorEvent inner, outer;
  auto relay = vb::Relay(inner, outer);
  std::string procedure;
  auto c = outer.Connect([&](const vb::ErrorInfo&, std::string_view, std::string_view, std::string_view p) {
    procedure = std::string(p);
  });
  inner.Raise({9, "Subscript out of range"}, "VTMWallObj10", "CWallStruct", "BTrans [PropertyGet]");
  EXPECT_EQ(procedure, "BTrans [PropertyGet]");
}

}  // namespace

// The frame every export runs in: null tests first, one code per kind of
// failure, out-parameters untouched on failure, and the Create/Destroy forms.
#include "interface/boundary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/alloc_failure.h"

namespace {

TEST(Guard, TurnsEachKindOfFailureIntoItsCode) {
  EXPECT_EQ(kav::Guard([] {}), KV_OK);
  EXPECT_EQ(kav::Guard([] { kav::Fail(KV_ERROR_MALFORMED); }), KV_ERROR_MALFORMED);
  EXPECT_EQ(kav::Guard([] { throw std::bad_alloc(); }), KV_ERROR_NO_MEMORY);
  EXPECT_EQ(kav::Guard([] { throw std::runtime_error("x"); }), KV_ERROR_UNEXPECTED);
  EXPECT_EQ(kav::Guard([] { throw 42; }), KV_ERROR_UNEXPECTED);
  // A real allocation failure inside the body, not a thrown stand-in.
  int code = 0;
  {
    // A hundred characters do not fit the string's in-object buffer, so the constructor has to go
    // to the heap and meet the failure; a short string could pass without allocating.
    kavtest::FailingAllocation failing(1);
    code = kav::Guard([] { std::string s(100, 'x'); });
    EXPECT_TRUE(failing.Reached());
  }
  EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
}

TEST(Guard, TestsEveryPointerBeforeRunningTheBody) {
  int a = 0, b = 0;
  bool ran = false;
  const auto body = [&] { ran = true; };
  // The null is tried in the second place and then in the first, since a check that looked at one
  // position alone would pass half of this. The casts give the null a pointer type.
  EXPECT_EQ(kav::Guard(body, &a, static_cast<int*>(nullptr)), KV_ERROR_NULL_POINTER);
  EXPECT_EQ(kav::Guard(body, static_cast<const void*>(nullptr), &b), KV_ERROR_NULL_POINTER);
  EXPECT_FALSE(ran);
  EXPECT_EQ(kav::Guard(body, &a, &b), KV_OK);
  EXPECT_TRUE(ran);
}

TEST(Guard, LeavesTheOutParameterAloneOnFailure) {
  // The declared int return lets the call stand on the right of an assignment. The failure leaves
  // before a value exists, so out keeps its 77.
  const auto fails = []() -> int { kav::Fail(KV_ERROR_INDEX); };
  int out = 77;
  EXPECT_EQ(kav::Guard([&] { out = fails(); }, &out), KV_ERROR_INDEX);
  EXPECT_EQ(out, 77);
}

TEST(Boundary, NormalisesFlagsAndAnswers) {
  EXPECT_TRUE(kav::Flag(2));
  EXPECT_TRUE(kav::Flag(-1));
  EXPECT_FALSE(kav::Flag(0));
  EXPECT_EQ(kav::Answer(true), 1);
  EXPECT_EQ(kav::Answer(false), 0);
}

struct Handle_;
typedef Handle_* Handle;

struct Probe {
  static int alive;
  static bool failConstruction;
  std::string payload;
  Probe() : payload(64, 'p') {
    // Failing ahead of the increment keeps the count true: a destructor does not run for an object
    // whose constructor threw.
    if (failConstruction) kav::Fail(KV_ERROR_NULL_DC);
    ++alive;
  }
  virtual ~Probe() { --alive; }
};
int Probe::alive = 0;
bool Probe::failConstruction = false;

TEST(CreateDestroy, StoresEitherAHandleOrNull) {
  // Handle is spelled out here because it cannot be deduced from a bare nullptr.
  EXPECT_EQ((kav::Create<Probe, Handle>(nullptr)), KV_ERROR_NULL_POINTER);

  Handle h = reinterpret_cast<Handle>(&h);
  ASSERT_EQ((kav::Create<Probe>(&h)), KV_OK);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(Probe::alive, 1);
  kav::Destroy<Probe>(h);
  EXPECT_EQ(Probe::alive, 0);
  kav::Destroy<Probe>(Handle(nullptr));  // harmless

  Probe::failConstruction = true;
  // The non-null start value makes a null afterwards proof that Create stored it.
  h = reinterpret_cast<Handle>(&h);
  EXPECT_EQ((kav::Create<Probe>(&h)), KV_ERROR_NULL_DC);
  EXPECT_EQ(h, nullptr);
  Probe::failConstruction = false;
  EXPECT_EQ(Probe::alive, 0);
}

TEST(CreateDestroy, MemoryExhaustionGivesNullAndNoMemory) {
  const long failures = kavtest::ForEachFailingAllocation([] {
    Handle h = reinterpret_cast<Handle>(&h);
    const int code = kav::Create<Probe>(&h);
    if (code == KV_OK) {
      // Without this the count checked at the end would stay above zero.
      kav::Destroy<Probe>(h);
    } else {
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY);
      EXPECT_EQ(h, nullptr);
    }
  });
  EXPECT_GE(failures, 1);  // the object itself, and its payload
  EXPECT_EQ(Probe::alive, 0);
}

}  // namespace

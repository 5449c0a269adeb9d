#pragma once
// What the parameterised tests on the office floor share: one floor for a
// whole suite (building it takes longer than most of its calculations), the
// method's name for a case's name, and a calculation's errors as failures.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "DesignDay/OfficeFloor.h"

namespace VTMDesignLoadObj11::test {

// Suites run one after another, so suites of one parameter type may share
// the pointer: each builds its floor before its cases and drops it after.
template <class Param>
class FloorTest : public ::testing::TestWithParam<Param> {
 protected:
  static void SetUpTestSuite() { floor = new OfficeFloor; }
  static void TearDownTestSuite() {
    delete floor;
    floor = nullptr;
  }
  inline static OfficeFloor* floor = nullptr;
};

inline std::string MethodName(int16_t method) {
  return method == TransferFunctionMethod ? "TransferFunction" : "RadiantTimeSeries";
}

// A table's cases: each of its rows by both methods, named by the row's
// label and the method.
using RowAndMethod = std::tuple<std::size_t, int16_t>;
inline auto EveryRowByBothMethods(std::size_t rows) {
  return ::testing::Combine(::testing::Range<std::size_t>(0, rows),
                            ::testing::Values(TransferFunctionMethod, RadiantTimeSeriesMethod));
}
template <class Label>
auto NamedByRowAndMethod(Label label) {
  return [label](const ::testing::TestParamInfo<RowAndMethod>& info) {
    return label(std::get<0>(info.param)) + MethodName(std::get<1>(info.param));
  };
}

// Every error the calculation reported, as a failure of the case.
inline void ExpectNoErrors(const OfficeFloor::Calculation& run) {
  for (const auto& e : run.errors->entries) ADD_FAILURE() << e.cls << " " << e.procedure << ": " << e.error.Description;
}

}  // namespace VTMDesignLoadObj11::test

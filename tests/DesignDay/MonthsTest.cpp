// The design months simulated side by side, each on an engine of its own: a
// calculation stores the same results, byte for byte, and reports the same
// errors in the same order with one worker as with several.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>

#include "DesignDay/OfficeFloor.h"
#include "VTMDesignLoadObj11/designday/CSysSimController.h"
#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "support/EnvironmentVariable.h"

namespace VTMDesignLoadObj11::test {
namespace {

using VTMSystemObj10::SupplyTerminal_Types;
using VTMSystemObj10::System_Types;

// The parallel loops' worker count while the object lives.
struct Workers : zelkor::test::EnvironmentVariable {
  explicit Workers(const char* count) : EnvironmentVariable("ZELKOR_THREADS", count) {}
};

// Every field of a record as its bytes, in record order (padding left out).
struct FieldBytes {
  std::string bytes;
  template <class T>
  void operator()(const T& field) {
    if constexpr (requires(T copy) { copy.Fields(*this); }) {
      T copy = field;
      copy.Fields(*this);
    } else {
      static_assert(std::is_trivially_copyable_v<T>);
      bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
    }
  }
};
template <class R>
std::string BytesOf(const R& record) {
  FieldBytes out;
  out(record);
  return out.bytes;
}

std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What the air system holds of a calculation: the coil load table and each
// zone's sizing (the terminal coils' peaks).
std::string AirSystemResults(VTMSystemObj10::CAirSystem& system) {
  std::string bytes = BytesOf(system.GetCoilSize().GetStruct());
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z)
    bytes += BytesOf(system.GetZoneSizing(z)->GetStruct());
  return bytes;
}

void MakeFanCoils(VTMSystemObj10::CAirSystem& system) {
  system.GetAirSystem().SetSystemType(System_Types::FourPipeFanCoil);
  for (int16_t z = 1; z <= system.GetAirSystem().NumZones(); ++z) {
    system.GetZoneData(z)->SetReheatCoil(false);
    system.GetZoneData(z)->SetTermType(SupplyTerminal_Types::FanCoil);
  }
}

TEST(DesignMonths, OneWorkerAndSeveralStoreTheSameResults) {
  const struct {
    const char* name;
    bool fanCoils;
    int16_t method;
  } cases[] = {{"VAV", false, TransferFunctionMethod}, {"fan coils", true, RadiantTimeSeriesMethod}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OfficeFloor floor;
    if (c.fanCoils) floor.EditAirSystem(MakeFanCoils);
    std::optional<OfficeFloor::Calculation> serial, parallel;
    {
      Workers one("1");
      serial = floor.Calculate(c.method);
    }
    {
      Workers several("4");
      parallel = floor.Calculate(c.method);
    }
    for (const OfficeFloor::Calculation* run : {&*serial, &*parallel}) {
      ASSERT_TRUE(run->succeeded);
      EXPECT_TRUE(run->errors->empty());
    }
    ASSERT_TRUE(serial->facade->Save(1));
    ASSERT_TRUE(parallel->facade->Save(2));
    const auto file = [&](int16_t index) {
      return FileBytes(DesignLoadFilePath(floor.project.Folder(), DesLoadFilePrefix(), index));
    };
    const std::string stored = file(1);
    EXPECT_GT(stored.size(), 100000u);
    EXPECT_TRUE(stored == file(2)) << "the results files differ";
    EXPECT_TRUE(AirSystemResults(*serial->system) == AirSystemResults(*parallel->system))
        << "the air systems' coil loads or zone sizes differ";
  }
}

// A month whose weather the engine cannot take (air drier than dry at 3 pm
// in July) reports its first failure, the one that says what is wrong, and
// stops there; the run stores nothing of it or of the months after it. The
// report is the same with one worker as with several, though every month ran.
TEST(DesignMonths, AFailingMonthStopsTheRunAtTheNextOneWithTheSameReports) {
  OfficeFloor floor;
  floor.weather.SetDesSH(7, 16, -1.0f);  // the weather numbers its hours 1 to 24
  std::optional<OfficeFloor::Calculation> serial, parallel;
  {
    Workers one("1");
    serial = floor.Calculate(RadiantTimeSeriesMethod);
  }
  {
    Workers several("4");
    parallel = floor.Calculate(RadiantTimeSeriesMethod);
  }
  for (OfficeFloor::Calculation* run : {&*serial, &*parallel}) {
    EXPECT_FALSE(run->succeeded);
    ASSERT_EQ(run->errors->entries.size(), 1u);
    EXPECT_EQ(run->errors->entries.front().cls, "CSimEngine");
    EXPECT_GT(run->facade->DLAir().SystemClgLoads(6, 15)->SupplyCFM(), 0) << "June was stored";
    EXPECT_EQ(run->facade->DLAir().SystemClgLoads(7, 15)->SupplyCFM(), 0) << "July was not";
    EXPECT_EQ(run->facade->DLAir().SystemClgLoads(8, 15)->SupplyCFM(), 0) << "nor August";
  }
  ASSERT_EQ(serial->errors->entries.size(), parallel->errors->entries.size());
  for (std::size_t k = 0; k < serial->errors->entries.size(); ++k) {
    const auto &a = serial->errors->entries[k], &b = parallel->errors->entries[k];
    EXPECT_EQ(a.error, b.error) << k;
    EXPECT_EQ(a.cls, b.cls) << k;
    EXPECT_EQ(a.procedure, b.procedure) << k;
  }
}

}  // namespace
}  // namespace VTMDesignLoadObj11::test

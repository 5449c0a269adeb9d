// Writes every result of the design calculation benchmark's air system (100
// zones of five space records of their own) into a folder as text, one file
// per method: the load engine's working arrays of a run of its own (space
// loads by hour, space and zone summaries, system loads by hour), then the
// results of a whole calculation (the result tree: zone and system loads by
// hour, sizing summary, terminal sizing, hourly psychrometric states of the
// simulation; and the air system's records with its sizing results). Numbers
// are written in their shortest form that reads back to the same bits, so two
// folders made before and after a change are equal byte for byte (cmp)
// exactly when the results are.
//
//   designday_dump <output folder>

#include <cxxabi.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "DesignDay/OfficeFloor.h"
#include "VTMDesignLoadObj11/loads/AirSystemEntry.h"
#include "VTMDesignLoadObj11/loads/CSpaceLoadControlRTS.h"
#include "VTMDesignLoadObj11/loads/CSpaceLoadController.h"

namespace {

using namespace VTMDesignLoadObj11;
namespace fs = std::filesystem;

constexpr int16_t kZones = 100;

template <class T>
struct IsText : std::false_type {};
template <std::size_t N>
struct IsText<vb::FixedString<N>> : std::true_type {};
template <class T>
struct IsArray : std::false_type {};
template <class T, int L, int H>
struct IsArray<vb::Array<T, L, H>> : std::true_type {};
template <class T, int L1, int H1, int L2, int H2>
struct IsArray<vb::Array2<T, L1, H1, L2, H2>> : std::true_type {};
template <class T, std::size_t N>
struct IsArray<std::array<T, N>> : std::true_type {};

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 ? std::string(name.get()) : std::string(type.name());
}

// Writes records as lines: where the record is, its type, then every field
// in record order.
class TextDump {
 public:
  explicit TextDump(const fs::path& file) : out_(file, std::ios::binary) {}

  // A record held by a record object, or a container of them.
  template <class T>
  bool operator()(T& item) {
    if constexpr (requires { item.Walk(*this); }) {
      return item.Walk(*this);
    } else {
      Record(item.GetStruct());
      return true;
    }
  }

  // A plain record, array or number, under the current heading.
  template <class T>
  void Record(const T& value) {
    out_ << where_ << ' ' << ++count_ << ' ' << TypeName(typeid(T)) << ':';
    Field(value);
    out_ << '\n';
  }

  // Names the part of the results the following records belong to.
  void Heading(std::string where) {
    where_ = std::move(where);
    count_ = 0;
  }

 private:
  template <class T>
  void Field(const T& field) {
    if constexpr (std::is_floating_point_v<T>) {
      std::array<char, 64> text{};
      const auto end = std::to_chars(text.data(), text.data() + text.size(), field).ptr;
      out_ << ' ' << std::string_view(text.data(), static_cast<std::size_t>(end - text.data()));
    } else if constexpr (std::is_integral_v<T>) {
      out_ << ' ' << static_cast<int64_t>(field);
    } else if constexpr (std::is_enum_v<T>) {
      out_ << ' ' << static_cast<int64_t>(field);
    } else if constexpr (std::is_same_v<T, vb::Boolean>) {
      out_ << ' ' << field.raw;
    } else if constexpr (IsText<T>::value) {
      Text(field.Get());
    } else if constexpr (IsArray<T>::value) {
      for (const auto& item : field) Field(item);
    } else {
      T copy = field;  // Fields lists the members of a record it may change
      FieldList list{*this};
      copy.Fields(list);
    }
  }

  // A fixed text as it is stored, padding included, with bytes outside
  // printable ASCII as \xNN so the dump stays a text file.
  void Text(const std::string& text) {
    out_ << " \"";
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7f && c != '\\') {
        out_ << c;
      } else {
        std::array<char, 8> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\x%02X", byte);
        out_ << escaped.data();
      }
    }
    out_ << '"';
  }

  struct FieldList {
    TextDump& dump;
    template <class T>
    void operator()(const T& field) {
      dump.Field(field);
    }
  };

  std::ofstream out_;
  std::string where_;
  int count_ = 0;
};

// The load engine alone over all twelve design months, its arrays as it leaves them.
void DumpLoadEngine(test::OfficeFloor& floor, SpaceLoadEngine& engine, TextDump& dump) {
  VTMSystemObj10::CAirSystem system;
  floor.Load(system);
  CDLCommonData settings;
  settings.SetStruct(floor.Settings());
  MonthFlags months;
  months.Fill(true);
  const std::unique_ptr<SpaceLoadArrays> arrays = SpaceLoadArraysFor(system);
  if (!engine.SpaceLoadController(system, floor.weather, settings, *arrays, months))
    throw std::runtime_error("the load engine failed");
  for (int s = 1; s <= arrays->SpaceSummary.Count(); ++s) {
    dump.Heading("space " + std::to_string(s));
    dump.Record(arrays->SpaceSensLoads(s));
    dump.Record(arrays->SpaceLatUA(s));
    dump.Record(arrays->SpaceHtgLatUA(s));
    dump.Record(arrays->SpaceSummary(s));
    dump.Record(arrays->SpaceVolume(s));
  }
  for (int z = 1; z <= arrays->ZoneSummary.Count(); ++z) {
    dump.Heading("zone " + std::to_string(z));
    dump.Record(arrays->ZoneSummary(z));
    dump.Record(arrays->ZoneVolume(z));
  }
  dump.Heading("system");
  for (const ComponentLoadsRec& hour : arrays->SysCoolLoads) dump.Record(hour);
  for (const SystemLoadsRec& hour : arrays->SysLoads) dump.Record(hour);
  dump.Record(arrays->SysHeatLoads);
}

// The whole calculation, its result tree and the air system it sized.
void DumpCalculation(test::OfficeFloor& floor, int16_t method, TextDump& dump) {
  test::OfficeFloor::Calculation run = floor.Calculate(method);
  if (!run.succeeded) throw std::runtime_error("the calculation failed");
  CDesignLoad& results = *run.facade;
  dump.Heading("results");
  dump(results.DXXFileHeader());
  dump(results.Weather());
  dump(results.SSAir());
  dump(results.DLAir());
  dump(results.HLAir());
  dump(results.SPAir());
  for (int16_t z = 1; z <= kZones; ++z) {
    dump.Heading("results zone " + std::to_string(z));
    dump(*results.TSZone(z));
    dump(*results.HLZone(z));
    dump(*results.DLZone(z));
  }
  VTMSystemObj10::CAirSystem& system = *run.system;
  dump.Heading("air system");
  dump.Record(system.GetAirSystem().GetStruct());
  dump.Record(system.GetAirSizing().GetStruct());
  dump.Record(system.GetCoilSize().GetStruct());
  dump.Record(system.GetUnmetLoads().GetStruct());
  for (int16_t z = 1; z <= kZones; ++z) {
    dump.Heading("air system zone " + std::to_string(z));
    dump.Record(system.GetZoneData(z)->GetStruct());
    dump.Record(system.GetZoneSizing(z)->GetStruct());
    dump.Record(system.GetZoneTemperature(z)->GetStruct());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path folder = argv[1];
  fs::create_directories(folder);
  try {
    test::OfficeFloor floor(kZones, test::ZoneSpaces::FiveOfItsOwn);
    {
      TextDump dump(folder / "transfer-function.txt");
      CSpaceLoadController engine;
      DumpLoadEngine(floor, engine, dump);
      DumpCalculation(floor, TransferFunctionMethod, dump);
    }
    {
      TextDump dump(folder / "radiant-time-series.txt");
      CSpaceLoadControlRTS engine;
      DumpLoadEngine(floor, engine, dump);
      DumpCalculation(floor, RadiantTimeSeriesMethod, dump);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

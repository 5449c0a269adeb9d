#pragma once
// Walks over every record of a result container or tree, in file order, to
// fill them with distinct bytes or to collect their packed images.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "VTMDesignLoadObj11/results/DesignLoadFile.h"
#include "vb/Record.h"

namespace zelkor::test {

template <class T>
concept RecordObjectLike = requires(T& item) { item.GetStruct(); };

// Gives every record bytes of its own: record n, byte k holds (31 n + 7 k)
// mod 127. No byte reaches 0x7F, so no Single or Double it makes is NaN or
// an infinity, which a results file never holds. The design weather copy,
// which a results file holds within the weather's limits, gets whole values
// of its own from -50 to 76 in place of its temperatures and elevation.
struct RecordFiller {
  uint32_t next = 1;
  template <class T>
  bool operator()(T& item) {
    if constexpr (RecordObjectLike<T>) {
      auto record = item.GetStruct();
      std::vector<uint8_t> bytes(vb::PackedSize<decltype(record)>());
      for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<uint8_t>((next * 31 + k * 7) % 127);
      vb::Unpack(record, bytes);
      if constexpr (std::is_same_v<decltype(record), VTMDesignLoadObj11::WeatherSummaryRec>) WithinLimits(record);
      ++next;
      item.SetStruct(record);
    } else {
      item.Walk(*this);
    }
    return true;
  }

 private:
  void WithinLimits(VTMDesignLoadObj11::WeatherSummaryRec& weather) const {
    uint32_t k = 0;
    const auto value = [&] { return static_cast<float>((next * 31 + 7 * k++) % 127) - 50.0f; };
    for (float& v : weather.DB) v = value();
    for (float& v : weather.WB) v = value();
    for (float* v : {&weather.WinterDB, &weather.WinterWB, &weather.Altitude}) *v = value();
  }
};

// The packed image of every record, in walking order.
struct RecordImages {
  std::vector<std::vector<uint8_t>> images;
  template <class T>
  bool operator()(T& item) {
    if constexpr (RecordObjectLike<T>) {
      images.push_back(vb::Pack(item.GetStruct()));
    } else {
      item.Walk(*this);
    }
    return true;
  }
};

// The system part of a tree or of a facade, in file order.
template <class Tree, class IO>
void WalkSystemPart(Tree& tree, IO& io) {
  io(tree.DXXFileHeader());
  io(tree.Weather());
  io(tree.SSAir());
  io(tree.DLAir());
  io(tree.HLAir());
  io(tree.SPAir());
}

template <class IO>
void WalkTree(VTMDesignLoadObj11::DesignLoadResults& tree, IO& io) {
  WalkSystemPart(tree, io);
  tree.TSZones().ForEach([&](auto& zone) { io(zone); });
  tree.HLZones().ForEach([&](auto& zone) { io(zone); });
  tree.DLZones().ForEach([&](auto& zone) { io(zone); });
  tree.HLZones().ForEach([&](auto& zone) { zone.WalkTerminals(io); });
  tree.HLZones().ForEach([&](auto& zone) { zone.WalkWater(io); });
}

inline std::vector<std::vector<uint8_t>> TreeImages(VTMDesignLoadObj11::DesignLoadResults& tree) {
  RecordImages images;
  WalkTree(tree, images);
  return images.images;
}

}  // namespace zelkor::test

#pragma once
// The zone form's partitions page: the two surfaces (a ceiling or a wall)
// that separate the space from an unconditioned space next to it, each with
// its area, U-value and the temperatures of the space beyond.

#include <array>
#include <cstdint>

#include "QRD41/app/zone/ZoneFieldsTab.h"

class QRadioButton;

namespace controls {
class csUnitNum;
}

namespace QRD41 {

class ZonePartitionsTab : public ZoneFieldsTab {
 public:
  explicit ZonePartitionsTab(QWidget* parent = nullptr);

  void Display(VTMSpaceObj10::CSpace& space) override;
  bool Validate() override;
  int32_t HelpContextId() const override { return 60700; }

 private:
  struct Partition {
    QRadioButton* ceiling = nullptr;  // type 1
    QRadioButton* wall = nullptr;     // type 2
    controls::csUnitNum* area = nullptr;
    controls::csUnitNum* uValue = nullptr;
    controls::csUnitNum* maxTemp = nullptr;
    controls::csUnitNum* minTemp = nullptr;
  };
  void BuildPartition(int16_t number);
  VTMSpaceObj10::CPartitionStruct& Record(int16_t number) const;

  std::array<Partition, 2> partitions_{};
};

}  // namespace QRD41

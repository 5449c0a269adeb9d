#pragma once
// One input error found by the report input check: the kind and name of the
// object at fault, the error number and its text.

#include <cstdint>
#include <string>

namespace QRD41SCM {

class CSimCtlErrStruct {
 public:
  // "Air System" or "Space"; empty for an object of neither kind.
  const std::string& ObjectType() const { return objectType_; }
  void SetObjectType(std::string value) { objectType_ = std::move(value); }
  // The object's name without leading and trailing blanks.
  const std::string& ObjectName() const { return objectName_; }
  void SetObjectName(std::string value) { objectName_ = std::move(value); }
  // The error number: nErrID of its text in the report error database.
  int16_t Number() const { return number_; }
  void SetNumber(int16_t value) { number_ = value; }
  // The error text, completed with a zone, wall or roof number where it has a mark for one.
  const std::string& Description() const { return description_; }
  void SetDescription(std::string value) { description_ = std::move(value); }

 private:
  std::string objectType_;
  std::string objectName_;
  int16_t number_ = 0;
  std::string description_;
};

}  // namespace QRD41SCM

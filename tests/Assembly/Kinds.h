/*
 * Lets one test body run for both walls and roofs. Each struct has only static members, which a
 * typed test reaches through its type parameter without creating an object. Both structs must
 * offer the same member names, because a test is compiled once for each type in AssemblyKinds.
 */
#pragma once
// The wall and the roof as the typed tests see them: one class each, with the
// names under which each kind lives in a project.

#include <string_view>

#include "Assembly/AssemblyRecords.h"
#include "VTMRoofObj10/CRoof.h"
#include "VTMRoofObj10/DefaultRoof.h"
#include "VTMWallObj10/CWall.h"
#include "VTMWallObj10/DefaultWall.h"

namespace zelkor::test {

struct WallKind {
  using Object = VTMWallObj10::CWall;
  static constexpr std::string_view File = "WAL.DAT";
  static constexpr std::string_view Table = "WallIndex";
  static constexpr std::string_view Links = "Space_Wall_Links";
  static constexpr std::string_view Key = "Wall_ID";
  static constexpr std::string_view Word = "Wall";
  static constexpr std::string_view Library = "VTMWallObj10";
  static constexpr std::string_view Class = "CWall";
  static constexpr std::string_view Cascade = "UdpateDependencies()";
  // Returning auto& passes on the reference from GetWall(); plain auto would hand the test a copy,
  // and changes to it would be lost.
  static auto& AssemblyOf(Object& o) { return o.GetWall(); }
  static Assembly::ElementRecord Default() { return VTMWallObj10::DefaultWallRecord(); }
  // Tests also pass this function on by name without calling it, so its signature has to match
  // RoofKind's.
  static void WriteDefault(const std::filesystem::path& p) { VTMWallObj10::WriteDefaultWallRecord(p); }
};

// A member added here or in WallKind needs its counterpart in the other as soon as a shared test
// uses it.
struct RoofKind {
  using Object = VTMRoofObj10::CRoof;
  static constexpr std::string_view File = "ROF.DAT";
  static constexpr std::string_view Table = "RoofIndex";
  static constexpr std::string_view Links = "Space_Roof_Links";
  static constexpr std::string_view Key = "Roof_ID";
  static constexpr std::string_view Word = "Roof";
  static constexpr std::string_view Library = "VTMRoofObj10";
  static constexpr std::string_view Class = "CRoof";
  static constexpr std::string_view Cascade = "UpdateDependencies()";
  static auto& AssemblyOf(Object& o) { return o.GetRoof(); }
  static Assembly::ElementRecord Default() { return VTMRoofObj10::DefaultRoofRecord(); }
  static void WriteDefault(const std::filesystem::path& p) { VTMRoofObj10::WriteDefaultRoofRecord(p); }
};

using AssemblyKinds = ::testing::Types<WallKind, RoofKind>;

}  // namespace zelkor::test

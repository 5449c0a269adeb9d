// Walls and roofs in a project: numbering and summary columns, feet on file
// and inches in the object, byte-for-byte round trips, the status numbers of
// Save, coefficients stored by every save, and the layer slots as objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Kinds.h"
#include "TransferFunctionChecks.h"
#include "ElementStore/RecordCheck.h"
#include "ctf/Transmission.h"
#include "support/AssemblyLayers.h"
#include "support/ErrorLog.h"
#include "support/OpenProject.h"
#include "vb/BinaryFile.h"
#include "vb/Record.h"

namespace {

using Assembly::ElementRecord;
using zelkor::test::ErrorLog;

// One layer as the editors fill a slot: inches, Btu/(h·ft·°F), lb/ft³,
// Btu/(lb·°F); the resistance thickness / conductivity and the weight
// density × thickness. Typical values of ASHRAE Handbook—Fundamentals, ch. 26.
using Layer = zelkor::test::AssemblyLayer;
constexpr Layer Gypsum{0.625f, 0.093f, 50, 0.26f, "Gypsum board"};
constexpr Layer Concrete8{8, 1.0f, 140, 0.20f, "Concrete"};
constexpr Layer Concrete12{12, 1.0f, 140, 0.20f, "Concrete"};
constexpr Layer LightConcrete4{4, 0.25f, 80, 0.20f, "Lightweight concrete"};
constexpr Layer Polystyrene{2, 0.0167f, 1.8f, 0.29f, "Extruded polystyrene"};
constexpr Layer Brick{4, 0.60f, 130, 0.19f, "Face brick"};

template <class Kind>
class AssemblyStore : public ::testing::Test {
 protected:
  using Object = typename Kind::Object;

  AssemblyStore() { Bind(element); }

  void Bind(Object& o) {
    o.SetDBHandle(project.db);
    o.SetFileName(DataFile());
  }
  std::unique_ptr<Object> Fresh() {
    auto o = std::make_unique<Object>();
    Bind(*o);
    return o;
  }
  std::filesystem::path DataFile() { return project.File(Kind::File); }

  // Films R 0.68 inside and 0.25 outside around `layers`; free slots "Not used".
  static void Build(Object& o, const std::vector<Layer>& layers) { zelkor::test::BuildAssembly(o, layers); }

  std::vector<uint8_t> BytesOnFile(int k) {
    vb::BinaryFile file(DataFile());
    std::vector<uint8_t> bytes(ElementRecord::Length);
    file.Get(k * 750 + 1, bytes);
    return bytes;
  }
  ElementRecord RecordOnFile(int k) {
    ElementRecord record;
    vb::Unpack(record, BytesOnFile(k));
    return record;
  }
  dao::Value Column(const std::string& column, int index) {
    return project.Scalar("SELECT " + column + " FROM " + std::string(Kind::Table) + " WHERE nIndex = ?", {index});
  }
  int32_t Rows() { return project.Count(std::string(Kind::Table)); }

  zelkor::test::OpenProject project;
  Object element;
  ErrorLog errors{element.OnError};
};

TYPED_TEST_SUITE(AssemblyStore, zelkor::test::AssemblyKinds);

TYPED_TEST(AssemblyStore, NewElementIsNumberedNamedAndSummarised) {
  EXPECT_EQ(this->element.LayerCount(), 10);
  EXPECT_EQ(this->element.GetRecordLength(), 750);
  EXPECT_EQ(this->element.CoeffLBound(), 1);
  EXPECT_EQ(this->element.CoeffUBound(), 12);

  this->Build(this->element, {Gypsum, Concrete8, Polystyrene, Brick});
  this->element.SetOverallUValue(0.08f);
  this->element.SetOverallWeight(110.0f);
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  EXPECT_EQ(this->element.Index(), 1);
  const std::string name = std::string(TypeParam::Word) + " 1" + std::string(42, ' ');
  EXPECT_EQ(this->element.Name(), name);
  EXPECT_EQ(this->Column("szName", 1).AsString(), name);
  EXPECT_FLOAT_EQ(this->Column("fOverallUValue", 1).AsSingle(), 0.08f);
  EXPECT_FLOAT_EQ(this->Column("fOverallWeight", 1).AsSingle(), 110.0f);
  EXPECT_FLOAT_EQ(this->Column("fThickness", 1).AsSingle(), 14.625f) << "inches";
  EXPECT_EQ(std::filesystem::file_size(this->DataFile()), 2u * 750);
  EXPECT_TRUE(this->errors.empty());
}

TYPED_TEST(AssemblyStore, ThicknessIsFeetOnFileAndInchesInTheObject) {
  this->Build(this->element, {LightConcrete4, {0.5f, 0.42f, 100, 0.2f, "Plaster"}});
  ASSERT_FLOAT_EQ(this->element.GetTotalThickness(), 4.5f);
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  EXPECT_FLOAT_EQ(this->Column("fThickness", 1).AsSingle(), 4.5f);

  const std::vector<uint8_t> bytes = this->BytesOnFile(1);
  const std::size_t slot2 = 170 + 58 + 34;
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + slot2, bytes.begin() + slot2 + 4),
            (std::vector<uint8_t>{0xAB, 0xAA, 0xAA, 0x3E}));
  EXPECT_EQ(this->RecordOnFile(1).Layers[3].Thickness, 0.5f / 12);

  EXPECT_EQ(this->element.GetLayer(2)->Thickness(), 4.0f);
  EXPECT_EQ(this->element.GetLayer(3)->Thickness(), 0.5f);
  auto loaded = this->Fresh();
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_EQ(loaded->GetLayer(2)->Thickness(), 4.0f);
  EXPECT_EQ(loaded->GetLayer(3)->Thickness(), 0.5f);
}

// Loading an element and saving it again writes the bytes it was loaded from;
// a new element made from the default record writes the default record.
TYPED_TEST(AssemblyStore, SavedRecordsComeBackByteForByte) {
  this->Build(this->element, {Gypsum, {0.03f, 0.07f, 33.3f, 0.31f, "Odd layer"}, Concrete8, Polystyrene, Brick});
  this->element.SetName("Atrium, north");
  this->element.SetAbsorptivity(0.45f);
  this->element.SetColor(7);
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  const std::vector<uint8_t> saved = this->BytesOnFile(1);

  auto loaded = this->Fresh();
  ASSERT_TRUE(loaded->Load(1));
  ASSERT_EQ(loaded->Save(), Assembly::SaveSucceeded);
  EXPECT_EQ(this->BytesOnFile(1), saved);

  auto fromDefault = this->Fresh();
  ASSERT_TRUE(fromDefault->CreateDefault());
  ASSERT_EQ(fromDefault->Save(), Assembly::SaveSucceeded);
  EXPECT_EQ(fromDefault->Index(), 2);
  EXPECT_EQ(this->BytesOnFile(2), this->BytesOnFile(0));
  EXPECT_EQ(this->BytesOnFile(0), vb::Pack(TypeParam::Default()));
}

TYPED_TEST(AssemblyStore, EverySaveStoresTheCoefficientsOfItsLayers) {
  const std::vector<std::vector<Layer>> assemblies{
      {LightConcrete4},
      {Gypsum, Polystyrene, Brick},
      {Gypsum, Concrete12, Polystyrene, Brick},
      {Concrete12, Polystyrene, Concrete12},
  };
  for (std::size_t i = 0; i < assemblies.size(); ++i) {
    SCOPED_TRACE(i);
    auto o = this->Fresh();
    this->Build(*o, assemblies[i]);
    ASSERT_EQ(o->Save(), Assembly::SaveSucceeded);
    const ElementRecord stored = this->RecordOnFile(o->Index());
    zelkor::test::ExpectCoefficientsOf(stored.Layers, stored.Assembly);
    EXPECT_EQ(o->CTrans(), stored.Assembly.CTrans);
    EXPECT_EQ(o->BTrans(2), stored.Assembly.BTrans[2]);
    EXPECT_EQ(o->DTrans(2), stored.Assembly.DTrans[2]);
  }
  // Direct edits can leave a free slot between layers; it is no part of the wall.
  this->Build(this->element, {Gypsum, Concrete8, Brick});
  this->element.GetLayer(3)->SetLayerUsed(false);
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  const ElementRecord stored = this->RecordOnFile(this->element.Index());
  zelkor::test::ExpectCoefficientsOf(stored.Layers, stored.Assembly);
  // The calculation the editors can ask for gives what the save stored.
  this->element.SetCTrans(0);
  ASSERT_TRUE(this->element.CalcTransferCoefficients());
  EXPECT_EQ(this->element.CTrans(), stored.Assembly.CTrans);
}

TYPED_TEST(AssemblyStore, NoLayerInUseIsStatusMinus3AndNothingIsStored) {
  this->element.SetCTrans(0.5f);
  this->element.SetBTrans(1, 0.5f);
  EXPECT_EQ(this->element.Save(), Assembly::SaveCoefficientsFailed);
  EXPECT_EQ(this->element.Index(), 0);
  EXPECT_EQ(this->element.Name()[0], '\0');
  EXPECT_EQ(this->element.CTrans(), 0.0f);
  EXPECT_EQ(this->element.BTrans(1), 0.0f);
  EXPECT_EQ(this->Rows(), 0);
  EXPECT_EQ(std::filesystem::file_size(this->DataFile()), 750u);
  EXPECT_TRUE(this->errors.empty());

  this->Build(this->element, {Gypsum, Brick});
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  const std::vector<uint8_t> saved = this->BytesOnFile(1);
  for (int16_t s = 1; s <= 10; ++s) this->element.GetLayer(s)->SetLayerUsed(false);
  this->element.GetLayer(2)->SetThickness(6.0f);
  EXPECT_EQ(this->element.Save(), Assembly::SaveCoefficientsFailed);
  EXPECT_EQ(this->element.Index(), 1);
  EXPECT_EQ(this->BytesOnFile(1), saved);
  EXPECT_FLOAT_EQ(this->Column("fThickness", 1).AsSingle(), 0.625f + 4);
  EXPECT_EQ(this->element.GetLayer(2)->Thickness(), 6.0f) << "inches still";
}

TYPED_TEST(AssemblyStore, FailedCascadeIsStatusMinus2AndNothingIsStored) {
  this->Build(this->element, {Concrete8});
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  const std::vector<uint8_t> saved = this->BytesOnFile(1);
  this->project.db.Execute("DROP TABLE " + std::string(TypeParam::Links));
  this->element.SetOverallUValue(0.5f);
  this->element.GetLayer(2)->SetThickness(6.0f);
  EXPECT_EQ(this->element.Save(), Assembly::SaveCascadeFailed);
  ASSERT_FALSE(this->errors.empty());
  EXPECT_EQ(this->errors.last().procedure, TypeParam::Cascade);
  EXPECT_EQ(this->errors.last().library, TypeParam::Library);
  EXPECT_EQ(this->errors.last().cls, TypeParam::Class);
  EXPECT_EQ(this->BytesOnFile(1), saved);
  EXPECT_NE(this->Column("fOverallUValue", 1).AsSingle(), 0.5f);
  EXPECT_EQ(this->element.GetLayer(2)->Thickness(), 6.0f);
}

TYPED_TEST(AssemblyStore, MissingDataFileIsStatusMinus32767) {
  this->Build(this->element, {Concrete8});
  this->element.SetFileName(this->project.Folder() / "NONE.DAT");
  EXPECT_EQ(this->element.Save(), Assembly::SaveError);
  ASSERT_EQ(this->errors.entries.size(), 1u);
  EXPECT_EQ(this->errors.last().error.Number, vb::err::FileNotFound);
  EXPECT_EQ(this->errors.last().procedure, "Save()");
  EXPECT_EQ(this->errors.last().library, TypeParam::Library);
  EXPECT_EQ(this->errors.last().cls, TypeParam::Class);
  EXPECT_EQ(this->element.Index(), 0);
  EXPECT_EQ(this->Rows(), 0);
  EXPECT_EQ(this->element.GetLayer(2)->Thickness(), 8.0f);
}

TYPED_TEST(AssemblyStore, CreateDefaultReadsRecordZeroOrTheCurrentElementsRecord) {
  const ElementRecord defaults = TypeParam::Default();
  ASSERT_TRUE(this->element.CreateDefault());
  EXPECT_EQ(this->element.Index(), 0);
  EXPECT_EQ(this->element.Name(), defaults.Assembly.Name.Get());
  for (int16_t s = 1; s <= 10; ++s)
    EXPECT_EQ(this->element.GetLayer(s)->Thickness(), defaults.Layers[s].Thickness * 12) << "inches, slot " << s;

  this->Build(this->element, {Brick});
  this->element.SetName("Garden wall");
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  this->element.SetName("Edited since");
  ASSERT_TRUE(this->element.CreateDefault());
  EXPECT_EQ(this->element.Index(), 0);
  EXPECT_EQ(vb::Trim(this->element.Name()), "Garden wall");
}

TYPED_TEST(AssemblyStore, AssemblyRecordErrorsReachTheOwner) {
  this->element.BTrans(13);
  ASSERT_EQ(this->errors.entries.size(), 1u);
  EXPECT_EQ(this->errors.last().procedure, "BTrans [PropertyGet]");
  EXPECT_EQ(this->errors.last().library, TypeParam::Library);
  EXPECT_EQ(this->errors.last().cls, "CWallStruct");

  EXPECT_EQ(this->element.GetLayer(11), nullptr);
  EXPECT_EQ(this->element.GetLayer(0), nullptr);
  EXPECT_EQ(this->errors.last().procedure, "GetLayer()");
  EXPECT_EQ(this->errors.last().cls, TypeParam::Class);
  EXPECT_EQ(this->errors.last().error.Number, vb::err::SubscriptOutOfRange);
}

// Clients hold the slot objects; layer moves copy records between them.
TYPED_TEST(AssemblyStore, LayerEditsMoveRecordsBetweenTheSlotObjects) {
  this->Build(this->element, {Gypsum, Concrete8, Polystyrene, Brick});
  auto* slot4 = this->element.GetLayer(4);
  EXPECT_EQ(this->element.InsertLayer(3), 3);
  EXPECT_EQ(this->element.GetLayer(4), slot4);
  EXPECT_EQ(vb::Trim(slot4->Name()), "Concrete");
  EXPECT_EQ(vb::Trim(this->element.GetLayer(3)->Name()), "New Layer");
  EXPECT_EQ(this->element.RemoveLayer(2), 2);
  EXPECT_EQ(vb::Trim(this->element.GetLayer(2)->Name()), "New Layer");
  EXPECT_EQ(this->element.InsertLayer(10), -1);
  EXPECT_EQ(this->element.RemoveLayer(1), -1);
  EXPECT_EQ(vb::Trim(this->element.GetLayer(1)->Name()), "Inside Surface Film");
  EXPECT_EQ(vb::Trim(this->element.GetLayer(10)->Name()), "Outside Surface Film");

  // The assembly record handed out is the element's own.
  TypeParam::AssemblyOf(this->element).SetAbsorptivity(0.9f);
  EXPECT_EQ(this->element.Absorptivity(), 0.9f);
}

TYPED_TEST(AssemblyStore, ClonesCarryEveryRecord) {
  this->Build(this->element, {Gypsum, Concrete8, Polystyrene, Brick});
  this->element.SetName("Parapet");
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  auto clone = this->element.Clone();
  ASSERT_TRUE(clone);
  EXPECT_EQ(clone->Index(), 0);
  EXPECT_EQ(vb::Trim(clone->Name()), "Copy of Parapet");
  ASSERT_EQ(clone->Save(), Assembly::SaveSucceeded);
  const std::vector<uint8_t> original = this->BytesOnFile(1), copy = this->BytesOnFile(2);
  EXPECT_TRUE(std::equal(original.begin() + 48, original.end(), copy.begin() + 48)) << "all but the name";

  auto instance = this->element.CopyInstance();
  instance->GetLayer(2)->SetThickness(1.0f);
  EXPECT_EQ(this->element.GetLayer(2)->Thickness(), 0.625f) << "records are copies";
  EXPECT_EQ(instance->Index(), 1);
}

// Saving marks the air systems serving the spaces that use the element;
// deleting removes its row and link rows and leaves its record.
TYPED_TEST(AssemblyStore, CascadeAndDeleteFollowTheKindsLinkTable) {
  this->Build(this->element, {Concrete8});
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  this->project.db.Execute("INSERT INTO AirSystemIndex (nIndex, szName) VALUES (5, 'AHU-1')");
  this->project.db.Execute("INSERT INTO System_Space_Links (System_ID, Space_ID) VALUES (5, 3)");
  const std::string link =
      "INSERT INTO " + std::string(TypeParam::Links) + " (Space_ID, " + std::string(TypeParam::Key) + ") VALUES (?, ?)";
  this->project.db.Execute(link, {3, 1});
  this->project.db.Execute(link, {4, 2});
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  EXPECT_TRUE(this->project.Scalar("SELECT bDesHasChanged FROM AirSystemIndex WHERE nIndex = 5").AsBool());

  ASSERT_TRUE(this->element.Delete());
  EXPECT_EQ(this->Rows(), 0);
  EXPECT_EQ(this->project.Count(std::string(TypeParam::Links)), 1);
  EXPECT_EQ(std::filesystem::file_size(this->DataFile()), 2u * 750);
}

// A record damaged in one number is refused on Load with one error that
// names the file, the element, the field and the value, and nothing of it is
// taken. One changed byte in a layer's specific heat (0.2 stored as
// CD CC 4C 3E) makes it about 6.8e37; the others are values the editors
// refuse, or coefficients no transfer function of their layers has.
TYPED_TEST(AssemblyStore, ADamagedRecordIsRefusedWithAnErrorNamingTheElement) {
  this->Build(this->element, {Gypsum, Concrete8, Brick});
  this->element.SetName("North wall");
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  const std::vector<uint8_t> good = this->BytesOnFile(1);

  // Byte offsets in the record: absorptivity 48, U-value 62, b(n) at
  // 66 + 4n, d(n) at 114 + 4n; layer slot s starts at 170 + 58 (s - 1); in
  // a layer, thickness 34, density 42, specific heat 46.
  const auto layer = [](int slot, int field) { return static_cast<std::size_t>(170 + 58 * (slot - 1) + field); };
  const auto single = [](float value) {
    std::array<uint8_t, 4> bytes;
    std::memcpy(bytes.data(), &value, 4);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  };
  const struct {
    const char* what;
    std::size_t at;
    std::vector<uint8_t> bytes;
    const char* field;
    const char* value;  // as the message gives it, the limits after it
  } cases[] = {
      {"one byte of a specific heat", layer(3, 46) + 3, {0x7E}, "layer 2 specific heat", "6.8"},
      {"a thickness that is not a number",
       layer(2, 34),
       {0x00, 0x00, 0xC0, 0x7F},
       "layer 1 thickness",
       "NAN, outside 0 to 36 in."},
      {"a negative density", layer(4, 42) + 3, {0xC3}, "layer 3 density", "outside 0 to 600 lb/ft\u00B3."},
      {"a negative absorptivity", 48, single(-1), "absorptivity", "-1, outside 0 to 1."},
      {"a U-value of 32,767", 62, single(32767), "overall U-value", "32767 BTU/hr-ft²-F, outside 0.001 to 8333.334"},
      {"a U-value of 100,000", 62, single(100000), "overall U-value", "100000 BTU/hr-ft²-F,"},
      {"a coefficient b of 10^9", 66 + 4 * 3, single(1e9f), "transfer coefficient b(3)", "1E+09 BTU/hr-ft²-F,"},
      {"a coefficient d of -10^9", 114 + 4 * 2, single(-1e9f), "transfer coefficient d(2)",
       "-1E+09, outside -11 to 11."},
      {"an infinite coefficient", 66 + 4, {0x00, 0x00, 0x80, 0x7F}, "transfer coefficient b(1)", "INF"},
      // A surface film's row was held to 0 and up: the wall input report
      // printed its density times 12 and the assembly's weight with it.
      {"an inside film's density of 1e30", layer(1, 42), single(1e30f), "inside surface density",
       "1E+30 lb/ft\u00B3, outside 0 to 600"},
      {"an outside film's thickness of 1e9 ft", layer(10, 34), single(1e9f), "outside surface thickness",
       "outside 0 to 36 in."},
      {"an inside film's weight of infinity", layer(1, 54), {0x00, 0x00, 0x80, 0x7F}, "inside surface weight", "INF"},
      // A film whose slot reads as not in use (two fields swapped) is shown
      // all the same: the wall input report printed its thickness of -NAN.
      {"an inside film not in use of a thickness that is not a number",
       layer(1, 32),
       {0x00, 0x00, 0x00, 0x00, 0xC0, 0xFF},
       "inside surface thickness",
       "NAN, outside 0 to 36 in."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> damaged = good;
    std::copy(c.bytes.begin(), c.bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(c.at));
    {
      vb::BinaryFile file(this->DataFile());
      file.Put(750 + 1, damaged);
    }
    auto loaded = this->Fresh();
    ErrorLog log(loaded->OnError);
    EXPECT_FALSE(loaded->Load(1));
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.last().error.Number, ElementStore::DamagedRecordError);
    const std::string& message = log.last().error.Description;
    const std::string file = this->DataFile().filename().string();
    EXPECT_NE(message.find("\"North wall\" (record 1 of " + file + ")"), std::string::npos) << message;
    EXPECT_NE(message.find(std::string("its ") + c.field + " is "), std::string::npos) << message;
    EXPECT_NE(message.find(c.value), std::string::npos) << message;
    EXPECT_EQ(loaded->Index(), 0) << "nothing of the damaged record is taken";
  }

  // A slot not in use is never read into a calculation nor added to the
  // assembly's totals, which the input reports print: what it holds stays.
  std::vector<uint8_t> unusedSlot = good;
  const auto nan = single(std::numeric_limits<float>::quiet_NaN());
  std::copy(nan.begin(), nan.end(), unusedSlot.begin() + static_cast<std::ptrdiff_t>(layer(9, 46)));
  const auto huge = single(2e26f);
  for (int field : {34, 42, 50, 54})  // thickness, density, resistance, weight
    std::copy(huge.begin(), huge.end(), unusedSlot.begin() + static_cast<std::ptrdiff_t>(layer(8, field)));
  {
    vb::BinaryFile file(this->DataFile());
    file.Put(750 + 1, unusedSlot);
  }
  auto loaded = this->Fresh();
  ASSERT_TRUE(loaded->Load(1));
  EXPECT_FLOAT_EQ(loaded->GetTotalWeight(), this->element.GetTotalWeight());
  EXPECT_FLOAT_EQ(loaded->GetTotalThickness(), this->element.GetTotalThickness());
  EXPECT_FLOAT_EQ(loaded->GetTotalThermalResistance(), this->element.GetTotalThermalResistance());
}

// A record holding values its limits refuse (an older version's, or one a
// damaged file left): every reader but the form refuses it, naming the item
// to open and the field to correct; the form reads it as stored and lists
// every value refused; the save refuses it until each is corrected.
TYPED_TEST(AssemblyStore, ARefusedRecordOpensInItsFormAndIsSavedOnlyCorrected) {
  this->Build(this->element, {Gypsum, Concrete8, Brick});
  this->element.SetName("North wall");
  ASSERT_EQ(this->element.Save(), Assembly::SaveSucceeded);
  std::vector<uint8_t> refused = this->BytesOnFile(1);
  const auto put = [&](std::size_t at, float value) { std::memcpy(refused.data() + at, &value, 4); };
  put(48, 1.5f);                  // absorptivity
  put(170 + 58 * 2 + 42, 700.f);  // slot 3 density: the second layer of the editor's rows
  {
    vb::BinaryFile file(this->DataFile());
    file.Put(750 + 1, refused);
  }

  auto reader = this->Fresh();
  ErrorLog log(reader->OnError);
  EXPECT_FALSE(reader->Load(1));
  ASSERT_EQ(log.entries.size(), 1u);
  const std::string word = this->element.Kind.defaultNameWord == std::string_view("Wall") ? "wall" : "roof";
  EXPECT_NE(log.last().error.Description.find("its absorptivity is 1.5, outside 0 to 1. Open the " + word +
                                              " \"North wall\" and correct its absorptivity."),
            std::string::npos)
      << log.last().error.Description;

  auto form = this->Fresh();
  ErrorLog formLog(form->OnError);
  ASSERT_TRUE(form->LoadAsStored(1));
  EXPECT_TRUE(formLog.entries.empty());
  EXPECT_FLOAT_EQ(form->Absorptivity(), 1.5f) << "as stored";
  EXPECT_FLOAT_EQ(form->GetLayer(3)->Density(), 700.0f);
  const ElementStore::Refusals held = form->HeldRefusals();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].field, "absorptivity");
  EXPECT_EQ(held[1].field, "layer 2 density");
  EXPECT_FALSE(form->Load(1)) << "the form's reading leaves the object refusing as before";

  ASSERT_TRUE(form->LoadAsStored(1));
  form->SetAbsorptivity(0.9f);
  EXPECT_NE(form->Save(), Assembly::SaveSucceeded) << "one value is still refused";
  EXPECT_EQ(this->BytesOnFile(1), refused) << "a refused save leaves the stored record as it was";
  EXPECT_NE(formLog.last().error.Description.find("layer 2 density is 700"), std::string::npos);
  form->GetLayer(3)->SetDensity(120);
  EXPECT_TRUE(form->HeldRefusals().empty());
  ASSERT_EQ(form->Save(), Assembly::SaveSucceeded);
  EXPECT_TRUE(this->Fresh()->Load(1));
}

// Layers given in the object with a specific heat no material has: the save
// stops with the coefficient failure and an error instead of running on.
TYPED_TEST(AssemblyStore, LayersNoMaterialHasFailTheSaveWithAnError) {
  this->Build(this->element, {Concrete8});
  this->element.GetLayer(2)->SetSpecificHeat(6.8e37f);
  EXPECT_EQ(this->element.Save(), Assembly::SaveCoefficientsFailed);
  ASSERT_FALSE(this->errors.empty());
  EXPECT_EQ(this->errors.last().error.Number, ctf::TooManyDecayRatesError);
  EXPECT_EQ(this->Rows(), 0);
}

}  // namespace

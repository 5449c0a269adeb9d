// The run settings: what a new object holds, and that the three ways of
// filling them (one by one, Populate, CopyConstruct) agree.

#include <gtest/gtest.h>

#include "VTMDesignLoadObj11/run/CDLCommonData.h"

namespace {

using VTMDesignLoadObj11::CDLCommonData;
using VTMDesignLoadObj11::DLCommonDataRec;

TEST(CDLCommonData, FillingOneByOneEqualsPopulateAndCopies) {
  CDLCommonData oneByOne;
  EXPECT_EQ(oneByOne.GetStruct(), DLCommonDataRec{});

  // Every text here differs from the others, so a setter or a Populate argument that lands in the
  // wrong field makes the record comparisons below fail.
  oneByOne.SetIndexDBName("/p/QRD41INX.MDB");
  oneByOne.SetWeatherDBName("/prog/City.mdb");
  oneByOne.SetErrorDBName("/prog/Errors.mdb");
  oneByOne.SetDesWthFileName("/p/QRD41WTD.DAT");
  oneByOne.SetSpaceFileName("/p/QRD41SPC.DAT");
  oneByOne.SetScheduleFileName("/p/QRD41SCH.Dat");
  oneByOne.SetShadeFileName("/p/QRD41SHD.DAT");
  oneByOne.SetDoorFileName("/p/QRD41DOR.DAT");
  oneByOne.SetWallFileName("/p/QRD41WAL.DAT");
  oneByOne.SetWindowFileName("/p/QRD41WIN.DAT");
  oneByOne.SetRoofFileName("/p/QRD41ROF.DAT");
  oneByOne.SetRTSDatabase("/prog/RTSCoeffs10.mdb");
  oneByOne.SetWorkPath("/p/ ");  // kept exactly, trailing blank included
  oneByOne.SetFilePrefix("QRD41");
  oneByOne.SetDesLoadFilePrefix("QRD41D");
  oneByOne.SetForPeakHour(true);
  oneByOne.SetMonth(13);  // stored unchecked
  oneByOne.SetHour(-1);

  CDLCommonData populated;
  // The arguments are matched by position alone, in the order of the setters above; two swapped
  // paths would still compile.
  populated.Populate("/p/QRD41INX.MDB", "/prog/City.mdb", "/prog/Errors.mdb", "/p/QRD41WTD.DAT", "/p/QRD41SPC.DAT",
                     "/p/QRD41SCH.Dat", "/p/QRD41SHD.DAT", "/p/QRD41DOR.DAT", "/p/QRD41WAL.DAT", "/p/QRD41WIN.DAT",
                     "/p/QRD41ROF.DAT", "/prog/RTSCoeffs10.mdb", "/p/ ", "QRD41", "QRD41D", true, 13, -1);
  EXPECT_EQ(populated.GetStruct(), oneByOne.GetStruct());
  // Equal records would not show a blank trimmed by both ways of filling, so the path is also
  // checked against the literal.
  EXPECT_EQ(populated.WorkPath(), "/p/ ");

  CDLCommonData copy;
  // A value already in the target shows that the copy overwrites it.
  copy.SetFilePrefix("other");
  // The copy runs from the object called into its argument, so oneByOne is the source and must
  // come out unchanged.
  oneByOne.CopyConstruct(copy);
  EXPECT_EQ(copy.GetStruct(), populated.GetStruct());
  EXPECT_EQ(oneByOne.GetStruct(), populated.GetStruct());

  // Clearing a filled object must bring back the same record a new one holds.
  copy.Clear();
  EXPECT_EQ(copy.GetStruct(), DLCommonDataRec{});
}

}  // namespace

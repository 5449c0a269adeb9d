// Writes the temperature-correction file of the design weather ("QMV32T03.ro"):
// 15 records, one per annual range of 50, 55, ..., 120 °F (the summer design
// dry-bulb less the winter one), each holding for every month the whole
// degrees to add to the summer design dry-bulb and to its coincident wet-bulb
// to get that month's design-day maximum and coincident wet-bulb. The design
// weather builds the twelve design days of a site from these when the site
// has no monthly design data of its own (CWeather::CalcDesignTempsB).
//
// Method. Annual range sorts climates well: a small range means a maritime or
// tropical site whose design days change little through the year, a large
// one a continental site with cold winter design days. The corrections come
// from the monthly design conditions of representative stations along that
// scale, in the form of ASHRAE Handbook—Fundamentals (2017), chapter 14,
// climatic design conditions: for each month, the 2 % monthly design dry-bulb
// and its mean coincident wet-bulb; for the year, the 0.4 % cooling and
// 99.6 % heating dry-bulbs, whose difference places the station on the scale.
// The hottest month's 2 % monthly value stands for the annual 0.4 % one (both
// are exceeded in roughly the same hours of the year), so a station's
// correction for month m is its month-m value less its hottest month's value,
// for the dry-bulb and for the coincident wet-bulb alike. For each record the
// two stations whose ranges enclose the record's range are interpolated
// linearly (the first and last stations serve beyond the ends); the result is
// shifted so that its hottest month is exactly 0, which keeps the hottest
// design day of every site at the site's summer design condition, and rounded
// to whole degrees.
//
// The station figures below are whole degrees F. They were compiled for this
// table without a copy of the published tables at hand, from the stations'
// monthly climate normals and the Handbook's tables; check them against the
// Handbook when it is. A one-degree error in a station moves a record's
// correction by at most one degree.
//
// Usage: MakeWeatherCorrections <output file>

#include <QMV42WOL/DesignProfiles.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iostream>
#include <span>

namespace {

using Months = std::array<double, 12>;

struct Station {
  const char* name;
  double coolingDB;  // annual 0.4 % dry-bulb
  double heatingDB;  // annual 99.6 % dry-bulb
  Months designDB;   // monthly 2 % design dry-bulb, January first
  Months coincidentWB;
  double AnnualRange() const { return coolingDB - heatingDB; }
};

// In ascending annual range.
constexpr Station kStations[] = {
    {"Miami, FL", 92, 47,
     {84, 85, 87, 88, 90, 92, 93, 93, 92, 90, 87, 85}, {71, 71, 71, 72, 75, 77, 78, 78, 78, 77, 74, 72}},
    {"Houston, TX", 97, 30,
     {80, 83, 86, 89, 93, 96, 98, 99, 96, 91, 85, 81}, {67, 67, 70, 72, 75, 76, 76, 76, 75, 73, 70, 68}},
    {"Atlanta, GA", 94, 22,
     {70, 74, 80, 85, 89, 93, 95, 94, 90, 84, 77, 72}, {59, 59, 62, 64, 69, 73, 75, 75, 72, 67, 63, 61}},
    {"Washington, DC", 95, 17,
     {64, 68, 79, 86, 90, 95, 97, 95, 91, 84, 74, 66}, {55, 56, 59, 63, 69, 73, 76, 75, 72, 67, 62, 58}},
    {"St. Louis, MO", 95, 5,
     {63, 67, 79, 85, 89, 94, 97, 96, 92, 85, 74, 64}, {56, 57, 61, 65, 71, 75, 77, 77, 73, 67, 62, 58}},
    {"Chicago, IL", 91, -6,
     {52, 56, 71, 81, 87, 92, 93, 91, 88, 80, 66, 55}, {47, 49, 58, 62, 67, 72, 75, 74, 70, 64, 57, 50}},
    {"Minneapolis, MN", 91, -13,
     {43, 48, 65, 79, 86, 91, 93, 91, 87, 79, 62, 46}, {39, 43, 54, 59, 65, 71, 74, 72, 68, 61, 53, 42}},
    {"Fargo, ND", 92, -20,
     {38, 42, 58, 78, 87, 90, 92, 92, 88, 79, 58, 41}, {35, 39, 50, 57, 63, 69, 72, 70, 66, 59, 50, 38}},
    {"Fairbanks, AK", 82, -40,
     {30, 34, 42, 58, 74, 83, 84, 79, 67, 49, 33, 31}, {29, 31, 37, 47, 56, 62, 63, 60, 54, 43, 31, 30}},
};

struct Corrections {
  Months dryBulb{}, wetBulb{};
};

int HottestMonth(const Months& dryBulb) {
  int hottest = 0;
  for (int m = 1; m < 12; ++m)
    if (dryBulb[m] > dryBulb[hottest]) hottest = m;
  return hottest;
}

// Each month less the hottest month.
Corrections RelativeToHottest(const Months& dryBulb, const Months& wetBulb) {
  const int hottest = HottestMonth(dryBulb);
  Corrections c;
  for (int m = 0; m < 12; ++m) {
    c.dryBulb[m] = dryBulb[m] - dryBulb[hottest];
    c.wetBulb[m] = wetBulb[m] - wetBulb[hottest];
  }
  return c;
}

Corrections ForAnnualRange(double range, std::span<const Station> stations) {
  std::size_t upper = 1;
  while (upper + 1 < stations.size() && stations[upper].AnnualRange() < range) ++upper;
  const Station& a = stations[upper - 1];
  const Station& b = stations[upper];
  double t = (range - a.AnnualRange()) / (b.AnnualRange() - a.AnnualRange());
  t = std::clamp(t, 0.0, 1.0);
  const Corrections ca = RelativeToHottest(a.designDB, a.coincidentWB);
  const Corrections cb = RelativeToHottest(b.designDB, b.coincidentWB);
  Months dryBulb, wetBulb;
  for (int m = 0; m < 12; ++m) {
    dryBulb[m] = (1 - t) * ca.dryBulb[m] + t * cb.dryBulb[m];
    wetBulb[m] = (1 - t) * ca.wetBulb[m] + t * cb.wetBulb[m];
  }
  return RelativeToHottest(dryBulb, wetBulb);
}

QMV42WOL::TempCorrTable BuildTable() {
  QMV42WOL::TempCorrTable table;
  for (int r = 1; r <= static_cast<int>(QMV42WOL::TempCorrTable::Count); ++r) {
    const Corrections c = ForAnnualRange(QMV42WOL::AnnualRangeOfRecord(r), kStations);
    for (int m = 1; m <= 12; ++m) {
      table[r].DryBulb[m] = static_cast<int16_t>(std::lround(c.dryBulb[m - 1]));
      table[r].WetBulb[m] = static_cast<int16_t>(std::lround(c.wetBulb[m - 1]));
    }
  }
  return table;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::cerr << "usage: MakeWeatherCorrections <output file>\n";
    return 2;
  }
  try {
    std::filesystem::remove(argv[1]);
    QMV42WOL::WriteTempCorrFile(argv[1], BuildTable());
  } catch (const std::exception& e) {
    std::cerr << "MakeWeatherCorrections: " << e.what() << '\n';
    return 1;
  }
  return 0;
}

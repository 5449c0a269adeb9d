#pragma once
// The editor of the project's design weather: the site from the city weather
// database (or typed), its design conditions, the clearness number and the
// cooling design months. The rules live in WeatherForm; this form shows its
// state and hands it the user's actions.

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "QRD41/app/editors/EditorDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace controls {
class csUnitNum;
class DateCalendar;
}

namespace QRD41 {

// The model's header is kept out of this one: its event type uses a name the
// toolkit reserves as a keyword.
class WeatherForm;
struct SiteList;
struct SiteClock;
enum class WeatherControl;

class frmWeather : public EditorDialog {
  Q_OBJECT
 public:
  frmWeather(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
             const std::string& filePrefix, QWidget* parent = nullptr);
  ~frmWeather() override;

  static constexpr int32_t kHelpContext = 50000;

  WeatherForm& Model() { return *model_; }
  bool SaveWeatherData();
  void ReadWeatherBinaryFile();

  // EditorForm
  bool SaveData() override { return SaveWeatherData(); }
  void UnitsChanged() override;

  QGroupBox* fraWeather;
  QGroupBox* fraRegion;
  QGroupBox* fraLatitide;
  QGroupBox* fraSummerDB;
  QGroupBox* fraAtmospare;
  std::array<QLabel*, 3> Label1;
  QComboBox* cboRegion;
  QComboBox* cboLocation;
  QComboBox* cboCity;
  QLabel* lblLatitude;
  QLabel* lblLongitude;
  QLabel* lblElevation;
  std::array<QLabel*, 2> lblDeg;
  QLabel* lblSummerDB;
  QLabel* lblSummerWB;
  QLabel* lblDailyRange;
  QLabel* lblWinterDB;
  QLabel* lblWinterWB;
  QLabel* lblACN;
  controls::csUnitNum* csUnLatitude;
  controls::csUnitNum* csUnLongitude;
  controls::csUnitNum* csUnElevation;
  controls::csUnitNum* csUnSummerDB;
  controls::csUnitNum* csUnSummerWB;
  controls::csUnitNum* csUnDailyRange;
  controls::csUnitNum* csUnWinterDB;
  controls::csUnitNum* csUnWinterWB;
  controls::csUnitNum* csUnACN;
  std::array<QLabel*, 2> lblDesClgMonth;
  std::array<QComboBox*, 2> cboDesClgMonth;
  QLabel* lblDataSource;
  QLabel* lblSiteNotice;  // whose design values a picked city brought
  QLabel* lblRefusedValues;  // the stored values the limits refuse, each with its limits
  // The clock of the design days: time zone and daylight saving time.
  QGroupBox* fraClock;
  QLabel* lblTimeZone;
  controls::csUnitNum* csUnTimeZone;
  QLabel* lblTimeZoneUnit;
  QCheckBox* chkDayLightSavings;
  std::array<QLabel*, 2> lblDST;  // "from", "thru"
  controls::DateCalendar* dcalFirstDST;
  controls::DateCalendar* dcalLastDST;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void Connect();
  void Form_Load();
  // Shows the model's state; the widgets' own signals are held meanwhile.
  void ShowState();
  void ShowList(QComboBox& box, const SiteList& list);
  void ShowRefusedValues();
  void ShowClock(const SiteClock& clock);
  controls::csUnitNum* FieldWidget(WeatherControl field) const;
  void RefuseEntry(QWidget& box, int32_t why);
  QWidget* ControlWidget(WeatherControl control) const;

  struct Connections;
  std::unique_ptr<WeatherForm> model_;
  std::unique_ptr<Connections> connections_;
  bool showing_ = false;
};

}  // namespace QRD41

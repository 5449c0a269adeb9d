// The model first: the toolkit's headers make a keyword of a name it uses.
#include "QRD41/model/weather/WeatherForm.h"
// clang-format off
#include "QRD41/app/weather/frmWeather.h"
// clang-format on

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/shell/FormTranslation.h"
#include "QRD41/app/shell/Shell.h"
#include "QRD41/model/shell/basZelkor.h"
#include "controls/DateCalendar.h"
#include "controls/OpenListWidth.h"
#include "controls/RefusedMark.h"
#include "controls/csUnitNum.h"
#include "vb/NumberFormat.h"

namespace QRD41 {
namespace {

constexpr std::string_view kModule = "frmWeather";
// Month names of the first and the last design month list: January is 3150
// and 3151, each next month two further on.
constexpr int32_t kFirstMonthText = 3150;
// Hours from UTC: "-6.00", "5.75", "10.00".
constexpr const char* kTimeZoneFormat = "#0.00";

template <class W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(name);
  return widget;
}

QLabel* Caption(const char* name, const char* text) { return Named(new QLabel(text), name); }

QComboBox* SiteBox(const char* name, bool editable) {
  auto* box = Named(new QComboBox, name);
  box->setEditable(editable);
  box->setInsertPolicy(QComboBox::NoInsert);
  if (editable) {
    // A name typed is a name: the box neither completes it from the list
    // nor, on Enter or when it is left, takes a list entry it matches as
    // chosen, which would bring that city's design values.
    box->setCompleter(nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
  }
  box->setMinimumContentsLength(static_cast<int>(kSiteNameLength));
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

controls::csUnitNum* UnitField(const char* name) { return Named(new controls::csUnitNum, name); }

// A caption and its field; a unit caption of the form's own stands right
// beside the field's box, as a unit field's own unit does.
void AddRow(QGridLayout& grid, QLabel* label, QWidget* field, QLabel* unit = nullptr) {
  label->setBuddy(field);  // a refusal names the field by its caption
  const int row = grid.rowCount();
  grid.addWidget(label, row, 0);
  if (!unit) {
    grid.addWidget(field, row, 1);
    return;
  }
  auto* boxAndUnit = new QHBoxLayout;
  boxAndUnit->setSpacing(3);
  boxAndUnit->addWidget(field);
  boxAndUnit->addWidget(unit);
  boxAndUnit->addStretch();
  grid.addLayout(boxAndUnit, row, 1);
}

}  // namespace

frmWeather::frmWeather(const std::filesystem::path& workFolder, const std::filesystem::path& programFolder,
                       const std::string& filePrefix, QWidget* parent)
    : EditorDialog(false, parent),
      model_(std::make_unique<WeatherForm>(workFolder, programFolder, filePrefix)),
      connections_(std::make_unique<Connections>()) {
  setObjectName("frmWeather");
  BuildLayout();
  Connect();
  Form_Load();
}

struct frmWeather::Connections {
  vb::Connection refreshed, focus, modified, refused;
};

// The fields go with the dialog, after this form's own parts: a field losing
// its focus as a dialog still shown goes must reach no handler of the form.
frmWeather::~frmWeather() {
  for (QObject* field : findChildren<QObject*>()) field->disconnect(this);
}

bool frmWeather::SaveWeatherData() { return model_->SaveWeatherData(); }
void frmWeather::ReadWeatherBinaryFile() { model_->ReadWeatherBinaryFile(); }

void frmWeather::BuildLayout() {
  fraWeather = Named(new QGroupBox, "fraWeather");
  fraRegion = Named(new QGroupBox, "fraRegion");
  fraLatitide = Named(new QGroupBox, "fraLatitide");
  fraSummerDB = Named(new QGroupBox, "fraSummerDB");
  fraAtmospare = Named(new QGroupBox, "fraAtmospare");

  Label1 = {Caption("Label1(0)", "Region"), Caption("Label1(1)", "Location"), Caption("Label1(2)", "City")};
  cboRegion = SiteBox("cboRegion", false);
  cboLocation = SiteBox("cboLocation", true);
  cboCity = SiteBox("cboCity", true);
  cboRegion->setToolTip("Select Region");
  cboLocation->setToolTip("Enter Location Name. Maximum input is 20 chars");
  cboCity->setToolTip("Enter City Name. Maximum input is 20 chars");
  auto* sites = new QGridLayout(fraRegion);
  AddRow(*sites, Label1[0], cboRegion);
  AddRow(*sites, Label1[1], cboLocation);
  AddRow(*sites, Label1[2], cboCity);

  lblLatitude = Caption("lblLatitude", "Latitude");
  lblLongitude = Caption("lblLongitude", "Longitude");
  lblElevation = Caption("lblElevation", "Elevation");
  // The directions the weather keeps, as the reports name them: an east
  // longitude (Sydney, 151.2° E) is typed as a negative one.
  lblDeg = {Caption("lblDeg(0)", "° north positive"), Caption("lblDeg(1)", "° west positive")};
  csUnLatitude = UnitField("csUnLatitude");
  csUnLongitude = UnitField("csUnLongitude");
  csUnElevation = UnitField("csUnElevation");
  // Degrees have no unit of the converter: the "°" caption stands beside the box.
  for (controls::csUnitNum* angle : {csUnLatitude, csUnLongitude}) angle->SetLabelWidth(0);
  auto* site = new QGridLayout(fraLatitide);
  site->setColumnStretch(2, 1);
  AddRow(*site, lblLatitude, csUnLatitude, lblDeg[0]);
  AddRow(*site, lblLongitude, csUnLongitude, lblDeg[1]);
  AddRow(*site, lblElevation, csUnElevation);

  lblSummerDB = Caption("lblSummerDB", "Summer Design DB");
  lblSummerWB = Caption("lblSummerWB", "Summer Coincident WB");
  lblDailyRange = Caption("lblDailyRange", "Summer Daily Range");
  lblWinterDB = Caption("lblWinterDB", "Winter Design DB");
  lblWinterWB = Caption("lblWinterWB", "Winter Coincident WB");
  csUnSummerDB = UnitField("csUnSummerDB");
  csUnSummerWB = UnitField("csUnSummerWB");
  csUnDailyRange = UnitField("csUnDailyRange");
  csUnWinterDB = UnitField("csUnWinterDB");
  csUnWinterWB = UnitField("csUnWinterWB");
  auto* design = new QGridLayout(fraSummerDB);
  AddRow(*design, lblSummerDB, csUnSummerDB);
  AddRow(*design, lblSummerWB, csUnSummerWB);
  AddRow(*design, lblDailyRange, csUnDailyRange);
  AddRow(*design, lblWinterDB, csUnWinterDB);
  AddRow(*design, lblWinterWB, csUnWinterWB);

  lblACN = Caption("lblACN", "Atmospheric Clearness Number");
  csUnACN = UnitField("csUnACN");
  auto* clearness = new QGridLayout(fraAtmospare);
  AddRow(*clearness, lblACN, csUnACN);

  lblDesClgMonth = {Caption("lblDesClgMonth(0)", "Design Clg Calculation Months"),
                    Caption("lblDesClgMonth(1)", "thru")};
  cboDesClgMonth = {Named(new QComboBox, "cboDesClgMonth(0)"), Named(new QComboBox, "cboDesClgMonth(1)")};
  for (QComboBox* months : cboDesClgMonth) months->setToolTip("Select Month");
  auto* monthRow = new QHBoxLayout;
  monthRow->addWidget(lblDesClgMonth[0]);
  monthRow->addWidget(cboDesClgMonth[0]);
  monthRow->addWidget(lblDesClgMonth[1]);
  monthRow->addWidget(cboDesClgMonth[1]);
  monthRow->addStretch();

  fraClock = Named(new QGroupBox, "fraClock");
  lblTimeZone = Caption("lblTimeZone", "Time Zone (UTC offset)");
  csUnTimeZone = UnitField("csUnTimeZone");
  csUnTimeZone->SetLabelWidth(0);
  lblTimeZoneUnit = Caption("lblTimeZoneUnit", "h");
  chkDayLightSavings = Named(new QCheckBox("Daylight Saving Time"), "chkDayLightSavings");
  chkDayLightSavings->setToolTip("The design days run one hour later from the first to the last day");
  lblDST = {Caption("lblDST(0)", "from"), Caption("lblDST(1)", "thru")};
  dcalFirstDST = Named(new controls::DateCalendar, "dcalFirstDST");
  dcalLastDST = Named(new controls::DateCalendar, "dcalLastDST");
  auto* clock = new QGridLayout(fraClock);
  clock->setColumnStretch(2, 1);
  AddRow(*clock, lblTimeZone, csUnTimeZone, lblTimeZoneUnit);
  clock->addWidget(chkDayLightSavings, clock->rowCount(), 0, 1, 3);
  AddRow(*clock, lblDST[0], dcalFirstDST);
  AddRow(*clock, lblDST[1], dcalLastDST);

  lblDataSource = Named(new QLabel, "lblDataSource");
  lblSiteNotice = Named(new QLabel, "lblSiteNotice");
  lblSiteNotice->setWordWrap(true);
  lblRefusedValues = controls::NewRefusedNotice();

  auto* columns = new QGridLayout;
  columns->addWidget(fraRegion, 0, 0);
  columns->addWidget(fraLatitide, 1, 0);
  columns->addWidget(fraSummerDB, 0, 1, 2, 1);
  columns->addWidget(fraClock, 2, 0);
  columns->addWidget(fraAtmospare, 2, 1);
  auto* inner = new QVBoxLayout(fraWeather);
  inner->addLayout(columns);
  inner->addLayout(monthRow);
  inner->addWidget(lblDataSource);
  inner->addWidget(lblSiteNotice);
  inner->addWidget(lblRefusedValues);
  inner->addStretch();
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(fraWeather);

  // The order the user works in: site, then its values, then the months.
  QWidget* order[] = {
      cboRegion,          cboLocation,  cboCity,        csUnLatitude, csUnLongitude,     csUnElevation,
      csUnSummerDB,       csUnSummerWB, csUnDailyRange, csUnWinterDB, csUnWinterWB,      csUnTimeZone,
      chkDayLightSavings, dcalFirstDST, dcalLastDST,    csUnACN,      cboDesClgMonth[0], cboDesClgMonth[1]};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

controls::csUnitNum* frmWeather::FieldWidget(WeatherControl field) const {
  const std::array<controls::csUnitNum*, kWeatherFieldCount> fields = {
      csUnLatitude, csUnLongitude, csUnElevation, csUnSummerDB, csUnSummerWB,
      csUnDailyRange, csUnWinterDB, csUnWinterWB, csUnACN};
  return fields[static_cast<size_t>(static_cast<int>(field) - static_cast<int>(WeatherControl::csUnLatitude))];
}

QWidget* frmWeather::ControlWidget(WeatherControl control) const {
  switch (control) {
    case WeatherControl::cboRegion: return cboRegion;
    case WeatherControl::cboLocation: return cboLocation;
    case WeatherControl::cboCity: return cboCity;
    case WeatherControl::cboDesClgMonthFirst: return cboDesClgMonth[0];
    case WeatherControl::cboDesClgMonthLast: return cboDesClgMonth[1];
    case WeatherControl::csUnTimeZone: return csUnTimeZone;
    case WeatherControl::chkDayLightSavings: return chkDayLightSavings;
    case WeatherControl::dcalFirstDST: return dcalFirstDST;
    case WeatherControl::dcalLastDST: return dcalLastDST;
    default: return FieldWidget(control);
  }
}

void frmWeather::Connect() {
  connect(cboRegion, &QComboBox::activated, this, [this](int index) { model_->ClickRegion(index); });
  connect(cboLocation, &QComboBox::activated, this, [this](int index) { model_->ClickLocation(index); });
  connect(cboCity, &QComboBox::activated, this, [this](int index) { model_->ClickCity(index); });
  connect(cboLocation->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->ChangeLocationText(text.toStdString()); });
  connect(cboCity->lineEdit(), &QLineEdit::textEdited, this,
          [this](const QString& text) { model_->ChangeCityText(text.toStdString()); });
  for (QComboBox* box : {cboRegion, cboLocation, cboCity, cboDesClgMonth[0], cboDesClgMonth[1]})
    box->installEventFilter(this);
  for (QComboBox* box : {cboLocation, cboCity}) box->lineEdit()->installEventFilter(this);
  for (size_t i = 0; i < cboDesClgMonth.size(); ++i) {
    const WeatherControl list = i == 0 ? WeatherControl::cboDesClgMonthFirst : WeatherControl::cboDesClgMonthLast;
    connect(cboDesClgMonth[i], &QComboBox::activated, this, [this, list](int index) { model_->ClickMonth(list, index); });
  }
  for (int c = static_cast<int>(WeatherControl::csUnLatitude); c <= static_cast<int>(WeatherControl::csUnACN); ++c) {
    const auto control = static_cast<WeatherControl>(c);
    controls::csUnitNum* field = FieldWidget(control);
    // As long as the field's own pattern (the field takes it only when the
    // form loads): "1027.5" ft is no over-long entry to be started over.
    RestrictEntry(*field, static_cast<int>(model_->Field(control).format.size()));  // before the value is taken
    connect(field, &controls::UnitEntry::Change, this, [this, control, field] {
      if (showing_) return;
      model_->ChangeField(control, field->Value());
      SetProjectModified(*this, *field);
    });
    ShowTipOnFocus(*field->TextBox());
  }
  // As long as the longest zone the field shows, "-12.00": Honolulu's
  // "-10.00" typed as shown is no over-long entry to be started over.
  RestrictEntry(*csUnTimeZone, static_cast<int>(vb::FormatNumber(kEarliestTimeZone, kTimeZoneFormat).size()));
  connect(csUnTimeZone, &controls::UnitEntry::Change, this, [this] {
    if (showing_) return;
    model_->ChangeTimeZone(csUnTimeZone->Value());
    SetProjectModified(*this, *csUnTimeZone);
  });
  ShowTipOnFocus(*csUnTimeZone->TextBox());
  connect(chkDayLightSavings, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) model_->ClickDayLightSavings(on);
  });
  for (controls::DateCalendar* day : {dcalFirstDST, dcalLastDST}) {
    const WeatherControl which = day == dcalFirstDST ? WeatherControl::dcalFirstDST : WeatherControl::dcalLastDST;
    connect(day, &controls::DateCalendar::Change, this, [this, day, which] {
      if (showing_) return;
      // A stored month that is none stays until a month is chosen.
      const basWeather::SavingDays& held = model_->Clock().days;
      const int16_t month = day->Month() >= 0                       ? static_cast<int16_t>(day->Month() + 1)
                            : which == WeatherControl::dcalFirstDST ? held.firstMonth
                                                                    : held.lastMonth;
      model_->ChangeSavingDay(which, month, static_cast<int16_t>(day->Day()));
    });
  }
  connect(csUnSummerDB, &controls::UnitEntry::LostFocus, this, [this] { model_->LeaveSummerDB(); });
  connect(csUnWinterDB, &controls::UnitEntry::GotFocus, this, [this] { model_->FocusWinterDB(); });
  connect(csUnWinterDB, &controls::UnitEntry::LostFocus, this, [this] { model_->FocusWinterDB(); });

  connections_->refreshed = model_->Refreshed.Connect([this] { ShowState(); });
  connections_->refused =
      model_->EntryRefused.Connect([this](WeatherControl box, int32_t why) { RefuseEntry(*ControlWidget(box), why); });
  connections_->focus = model_->FocusRequested.Connect([this](WeatherControl c) { ControlWidget(c)->setFocus(); });
  // A site or month the user chose that the project does not hold.
  connections_->modified = model_->ProjectModified.Connect([] {
    if (gobjPDS) gobjPDS->SetModified(true);
  });
}

bool frmWeather::eventFilter(QObject* watched, QEvent* event) {
  // The location and city boxes: the box gets the keys and the focus and
  // hands them to its text without the event filters, so they are taken
  // where the box gets them (and where its text gets them directly).
  QComboBox* siteBox = nullptr;
  for (QComboBox* box : {cboLocation, cboCity})
    if (watched == box || watched == box->lineEdit()) siteBox = box;
  if (siteBox && event->type() == QEvent::KeyPress) {
    const QLineEdit* line = siteBox->lineEdit();
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (!typed.isEmpty())
      if (const int32_t refusal =
              SiteNameKeyRefusal(line->text().toStdString(), line->hasSelectedText(), typed.at(0).unicode())) {
        RefuseEntry(*siteBox, refusal);
        return true;
      }
  }
  // Leaving a site box gives the name typed the list's spelling.
  if (siteBox && event->type() == QEvent::FocusOut) {
    if (siteBox == cboLocation) model_->LeaveLocation();
    else model_->LeaveCity();
  }
  if (event->type() == QEvent::FocusIn)
    if (auto* box = qobject_cast<QComboBox*>(watched)) ShowMessage(box->toolTip().toStdString());
  return EditorDialog::eventFilter(watched, event);
}

// Said at once, as every box of the program says it: the box by its
// caption, then why.
void frmWeather::RefuseEntry(QWidget& box, int32_t why) {
  WarnUser(RefusedEntryText(box, QString::fromStdString(Text(why))).toStdString());
}

void frmWeather::Form_Load() {
  Trapped(kModule, "Form_Load", [&] {
    if (gobjResource) LoadResStrings(*gobjResource, *this);
    for (int month = 0; month < 12; ++month)
      for (size_t list = 0; list < cboDesClgMonth.size(); ++list)
        cboDesClgMonth[list]->addItem(QString::fromStdString(Text(kFirstMonthText + 2 * month + static_cast<int>(list))));
    for (int c = static_cast<int>(WeatherControl::csUnLatitude); c <= static_cast<int>(WeatherControl::csUnACN); ++c) {
      const WeatherField& model = model_->Field(static_cast<WeatherControl>(c));
      controls::csUnitNum* field = FieldWidget(static_cast<WeatherControl>(c));
      field->SetUnits(model.unitCode);
      field->SetFormatString(QString::fromStdString(model.format));
      // The same digits in metric: the design parameters report shows the elevation to a tenth of a metre.
      field->SetFormatStringMetric(QString::fromStdString(model.format));
      field->SetUnitCnv(gobjUnitConverter);
    }
    csUnTimeZone->SetFormatString(kTimeZoneFormat);
    csUnTimeZone->SetFormatStringMetric(kTimeZoneFormat);
    csUnTimeZone->SetUnitCnv(gobjUnitConverter);
  });
  model_->Load();
}

void frmWeather::ShowList(QComboBox& box, const SiteList& list) {
  box.clear();
  for (const basWeather::ListEntry& entry : list.entries)
    box.addItem(QString::fromStdString(entry.name), QVariant(static_cast<int>(entry.id)));
  box.setCurrentIndex(list.selected);
  if (box.isEditable()) box.setEditText(QString::fromStdString(list.text));
  // The open list shows every entry whole ("United States Minor Outlying
  // Islands"), also where the box is narrower.
  controls::ShowEveryEntryWhole(box);
}

void frmWeather::ShowState() {
  showing_ = true;
  std::vector<std::unique_ptr<QSignalBlocker>> held;
  // The form's own lists: the date selectors keep their days within their months meanwhile.
  for (QObject* widget : {cboRegion, cboLocation, cboCity, cboDesClgMonth[0], cboDesClgMonth[1]})
    held.push_back(std::make_unique<QSignalBlocker>(widget));
  // Keep the caret where the user types: a site box being edited keeps its text.
  const int locationCaret = cboLocation->lineEdit()->cursorPosition();
  const int cityCaret = cboCity->lineEdit()->cursorPosition();
  ShowList(*cboRegion, model_->Regions());
  ShowList(*cboLocation, model_->Locations());
  ShowList(*cboCity, model_->Cities());
  cboLocation->lineEdit()->setCursorPosition(locationCaret);
  cboCity->lineEdit()->setCursorPosition(cityCaret);
  for (int c = static_cast<int>(WeatherControl::csUnLatitude); c <= static_cast<int>(WeatherControl::csUnACN); ++c) {
    const WeatherField& model = model_->Field(static_cast<WeatherControl>(c));
    controls::csUnitNum* field = FieldWidget(static_cast<WeatherControl>(c));
    field->SetMin(model.min);
    field->SetMax(model.max);
    if (field->Value() != model.value) field->SetValue(model.value);
    // A stored value the limits refuse is shown marked, with its limits.
    if (!model.Valid()) field->MarkIfOutOfRange();
  }
  ShowRefusedValues();
  cboDesClgMonth[0]->setCurrentIndex(model_->MonthPosition(WeatherControl::cboDesClgMonthFirst));
  cboDesClgMonth[1]->setCurrentIndex(model_->MonthPosition(WeatherControl::cboDesClgMonthLast));
  lblDataSource->setText(QString::fromStdString(model_->DataSourceText()));
  const QString notice = QString::fromStdString(model_->SiteNotice());
  if (lblSiteNotice->text() != notice) {
    lblSiteNotice->setText(notice);
    // Wrapped onto a second line, the notice would close the rows up.
    GrowWindowToFit(*lblSiteNotice);
  }
  ShowClock(model_->Clock());
  showing_ = false;
}

// The values the weather was stored with that its limits refuse, beside
// the marked fields.
void frmWeather::ShowRefusedValues() {
  const QString text = QString::fromStdString(model_->RefusedValuesText());
  if (lblRefusedValues->text() == text) return;
  lblRefusedValues->setText(text);
  lblRefusedValues->setVisible(!text.isEmpty());
  GrowWindowToFit(*lblRefusedValues);
}

void frmWeather::ShowClock(const SiteClock& clock) {
  QSignalBlocker held(chkDayLightSavings);
  csUnTimeZone->SetMin(kEarliestTimeZone);
  csUnTimeZone->SetMax(kLatestTimeZone);
  if (csUnTimeZone->Value() != clock.utcHours) csUnTimeZone->SetValue(clock.utcHours);
  chkDayLightSavings->setChecked(clock.daylightSaving);
  const std::pair<controls::DateCalendar*, std::pair<int16_t, int16_t>> days[] = {
      {dcalFirstDST, {clock.days.firstMonth, clock.days.firstDay}},
      {dcalLastDST, {clock.days.lastMonth, clock.days.lastDay}}};
  for (const auto& [calendar, day] : days) {
    calendar->SetDate(day.first - 1, day.second);
    calendar->setEnabled(clock.daylightSaving);
  }
  for (QLabel* label : lblDST) label->setEnabled(clock.daylightSaving);
}

void frmWeather::UnitsChanged() {
  for (controls::csUnitNum* field : findChildren<controls::csUnitNum*>()) field->Refresh();
  model_->ReadWeatherBinaryFile();
}

}  // namespace QRD41

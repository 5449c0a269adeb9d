// The date, hour and rotation selectors of the report option and rotation
// dialogs.

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include "FieldFixture.h"
#include "controls/DateCalendar.h"
#include "controls/HourSel.h"
#include "controls/Rotator.h"

namespace {
using zelkor::test::FieldTest;
using SelectorTest = FieldTest;

TEST_F(SelectorTest, TheDateStaysInsideTheChosenMonth) {
  controls::DateCalendar date;
  date.SetMonth(0);
  date.SetDay(31);
  EXPECT_EQ(date.Day(), 31);
  date.SetMonth(1);  // February of the design year
  EXPECT_EQ(date.Month(), 1);
  EXPECT_EQ(date.Day(), 28);
  date.SetDay(30);
  EXPECT_EQ(date.Day(), 28);
  EXPECT_EQ(date.findChild<QComboBox*>("cboMonth")->itemText(11), "December");
  date.SetStyle(controls::DateCalendar::kMonthOnly);
  EXPECT_TRUE(date.findChild<QSpinBox*>("spnDay")->isHidden());
}

TEST_F(SelectorTest, HoursShowAsClockTimes) {
  controls::HourSel hour;
  EXPECT_EQ(hour.text(), "0:00");
  hour.SetHour(7);
  EXPECT_EQ(hour.text(), "7:00");
  hour.selectAll();
  QTest::keyClicks(&hour, "15");
  hour.interpretText();
  EXPECT_EQ(hour.Hour(), 15);
  hour.stepBy(8);
  EXPECT_EQ(hour.Hour(), 23);
  hour.stepBy(1);  // past 23 it wraps round the day
  EXPECT_EQ(hour.Hour(), 0);
  hour.selectAll();
  QTest::keyClicks(&hour, "31");
  hour.interpretText();
  EXPECT_EQ(hour.Hour(), 3);  // "31" is refused at its second digit
}

// The hours and days take whole numbers: a typed fraction, with a comma or a
// point, stays in the box as typed and is refused however the box is left,
// saying whole numbers and the range; never dropped to make "1,5" 15.
TEST_F(SelectorTest, AFractionInAnHourOrADayIsRefusedAsNoWholeNumber) {
  controls::HourSel hour;
  hour.SetHour(7);
  controls::DateCalendar date;
  date.SetDay(9);
  auto* day = date.findChild<QSpinBox*>("spnDay");
  for (QSpinBox* box : {static_cast<QSpinBox*>(&hour), day}) {
    const QString why =
        box == day ? "Whole days only. Minimum: 1  Maximum: 31" : "Whole hours only. Minimum: 0  Maximum: 23";
    for (const char* typed : {"1,5", "14.5", "14,5", "2."}) {
      for (const bool enter : {false, true}) {
        SCOPED_TRACE(std::string(box == day ? "day " : "hour ") + typed + (enter ? " Enter" : " Tab"));
        told.messages.clear();
        told.fields.clear();
        const int before = box->value();
        box->selectAll();
        QTest::keyClicks(box, typed);
        EXPECT_EQ(box->text().left(static_cast<int>(strlen(typed))), typed)
            << "the fraction stays until the box is left";
        if (enter)
          QTest::keyClick(box, Qt::Key_Return);
        else
          Leave(box);
        EXPECT_EQ(box->value(), before);
        EXPECT_EQ(told.messages, QStringList{why});
        EXPECT_EQ(told.fields, std::vector<QWidget*>{box});
      }
    }
  }
  EXPECT_EQ(hour.text(), "7:00");
  EXPECT_EQ(date.Day(), 9);
}

TEST_F(SelectorTest, TheRotatorCountsCompassStepsClockwise) {
  controls::Rotator dial;
  dial.resize(200, 200);
  QSignalSpy changes(&dial, &controls::Rotator::Change);
  dial.SetValue(3);
  EXPECT_EQ(dial.Value(), 3);
  dial.SetValue(17);
  EXPECT_EQ(dial.Value(), 1);
  dial.SetValue(-1);
  EXPECT_EQ(dial.Value(), 15);
  EXPECT_EQ(controls::Rotator::PointName(4), "E");
  EXPECT_EQ(controls::Rotator::PointName(15), "NNW");

  QTest::mouseClick(&dial, Qt::LeftButton, {}, QPoint(190, 100));  // east of the centre
  EXPECT_EQ(dial.Value(), 4);
  QTest::mouseClick(&dial, Qt::LeftButton, {}, QPoint(30, 30));  // north-west
  EXPECT_EQ(dial.Value(), 14);
  QTest::keyClick(&dial, Qt::Key_Right);
  QTest::keyClick(&dial, Qt::Key_Right);
  EXPECT_EQ(dial.Value(), 0);
  EXPECT_EQ(changes.count(), 7);

  QWidget panel;
  auto* row = new QHBoxLayout(&panel);
  auto* shown = new controls::Rotator;
  shown->SetValue(3);
  auto* from = new controls::DateCalendar;
  from->SetMonth(6);
  from->SetDay(21);
  auto* hour = new controls::HourSel;
  hour->SetHour(15);
  row->addWidget(shown);
  row->addWidget(from);
  row->addWidget(hour);
  EXPECT_FALSE(zelkor::test::SaveScreenshot(panel, "controls_selectors").isEmpty());
}

}  // namespace

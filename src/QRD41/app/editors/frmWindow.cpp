/*
 * Builds the window editor: four bound values, a line of text naming the glass and the gap, and a
 * button that derives two of the values from that construction. Edits of the bound fields travel
 * from field to element through frmElement, and DisplayValues writes the construction line
 * whenever the base shows its values. Calculate runs the other way: the window changes its own
 * values, and the form then copies them into the fields.
 */
#include "QRD41/app/editors/frmWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "QRD41/app/editors/EditorFields.h"
#include "QRD41/app/editors/frmElementImpl.h"
#include "units/UnitTable.h"

namespace QRD41 {

const ElementFormKind kWindowForm{"frmWindow", "Windows", "lblWindowName",
                                  "Enter Window Name. Maximum input is 30 chars.", kWindowTexts,
                                  ProjectSchema::WindowFileSuffix, tree::kWindowCategory, false};
const ElementFormKind kWindowModalForm{"frmWindowModal", "Windows", "lblWindowName",
                                       "Enter Window Name. Maximum input is 30 chars.", kWindowModalTexts,
                                       ProjectSchema::WindowFileSuffix, tree::kWindowCategory, true};

using VTMWindowObj10::CWindow;
namespace Limits = VTMWindowObj10::Limits;

frmWindow::frmWindow(const ElementFormKind& kind, QWidget* parent) : frmElement(kind, parent) {
  QGroupBox* details = NewBoldFrame(this, "fraWindowDetails", "Window Details");
  // Both editors show the window report's digits in both unit systems:
  // metres to the centimetre, U-values to three places.
  // Help texts 6110 on.
  csUnWindowHeight = AddFrameField(*details, {"csUnWindowHeight", "lblWindowHeight", "Height", units::kLength, "###0.00", Limits::Height.low, Limits::Height.high, 6110, 10, "###0.00"});
  csUnWindowWidth = AddFrameField(*details, {"csUnWindowWidth", "lblWindowWidth", "Width", units::kLength, "###0.00", Limits::Width.low, Limits::Width.high, 6111, 10, "###0.00"});
  csUnWindowUValue = AddFrameField(*details, {"csUnWindowUValue", "lblWindowUValue", "Overall U-Value", units::kUValue, "0.##0", Limits::UValue.low, Limits::UValue.high,
                                              6112, 11, "0.##0"});
  csUnWindowSolarHeat = AddFrameField(*details, {"csUnWindowSolarHeat", "lblWindowSolarHeat", "Overall Shade Coefficient",
                                                 0, "0.##0", Limits::ShadeCoefficient.low, Limits::ShadeCoefficient.high, 6113, 11, "0.##0"});
  // The cast is unchecked and relies on NewBoldFrame giving the frame a QGridLayout.
  auto* grid = static_cast<QGridLayout*>(details->layout());
  QFont regular = details->font();
  regular.setBold(false);
  lblConstruction = new QLabel(details);
  lblConstruction->setObjectName("lblConstruction");
  lblConstruction->setFont(regular);
  lblConstruction->setWordWrap(true);
  // Rows count from 0, so rowCount() is the first row below the existing ones. If it returns 5
  // here, the label takes row 5 and the next call returns 6, which puts the button beneath it.
  grid->addWidget(lblConstruction, grid->rowCount(), 0, 1, 2);
  cmdCalculate = new QPushButton("Calculate", details);
  cmdCalculate->setObjectName("cmdCalculate");
  cmdCalculate->setFont(regular);
  // Push buttons in a dialog are auto-default unless told otherwise, so Enter in a field could
  // press this one and replace values the user had typed.
  cmdCalculate->setAutoDefault(false);
  cmdCalculate->setToolTip("Work out the overall U-value and shade coefficient from the window's construction");
  ShowTipOnFocus(*cmdCalculate);
  grid->addWidget(cmdCalculate, grid->rowCount(), 1, Qt::AlignLeft);
  auto* frames = new QHBoxLayout;
  frames->addWidget(details, 0, Qt::AlignTop);
  frames->addStretch();
  Page()->addLayout(frames);
  FinishLayout();

  Bind({{csUnWindowHeight, &CWindow::Height, &CWindow::SetHeight},
        {csUnWindowWidth, &CWindow::Width, &CWindow::SetWidth},
        {csUnWindowUValue, &CWindow::OverallUValue, &CWindow::SetOverallUValue},
        {csUnWindowSolarHeat, &CWindow::OverallShadeCo, &CWindow::SetOverallShadeCo}});
  connect(cmdCalculate, &QPushButton::clicked, this, [this] { Calculate(); });
}

// The construction the calculation works from, which this editor shows but
// does not change: the panes from the outside in, and the gap between them.
void frmWindow::DisplayValues() {
  const bool metric = gobjUnitConverter && gobjUnitConverter->IsMetric();
  QStringList panes;
  for (int16_t pane = 1; pane <= 3; ++pane) {
    // An ID of zero or less means no pane at this position. With IDs 5, 0 and 7 the text lists the
    // first and third names joined by a plus sign.
    if (element_.GlassTypeID(pane) <= 0) continue;
    const std::string name = metric ? element_.GlassNameMetric(pane) : element_.GlassNameEnglish(pane);
    panes << QString::fromStdString(vb::Trim(name));
  }
  const std::string gap = vb::Trim(metric ? element_.GapNameMetric() : element_.GapNameEnglish());
  QString text = panes.isEmpty() ? QString("Glass: none") : "Glass: " + panes.join(" + ");
  // A gap needs two panes to lie between, so a single pane shows none even if the window holds a
  // gap name.
  if (panes.size() > 1 && !gap.empty()) text += "; gap: " + QString::fromStdString(gap);
  lblConstruction->setText(text);
}

// The user asks for the values the construction gives at this size; they
// replace the overall values shown, which stay editable. A window that
// cannot be evaluated is reported by the window and keeps its values.
void frmWindow::Calculate() {
  if (!eventsActive_) return;
  Trapped(kind_.formName, "cmdCalculate_Click", [&] {
    // Must come before the flag is cleared, because Edit() ignores calls while eventsActive_ is
    // false. Going through it also marks the form as edited.
    Edit([](CWindow& w) { w.CalculatePerformance(); });
    // Keeps the two SetValue calls from being taken for typing and written back into the window
    // through the handlers made by Bind.
    eventsActive_ = false;
    csUnWindowUValue->SetValue(element_.OverallUValue());
    csUnWindowSolarHeat->SetValue(element_.OverallShadeCo());
    eventsActive_ = true;
  });
}

// Explicit instantiation compiles every member of the base, even those this form does not call,
// such as FirstInvalid, so CWindow must offer all that they use.
template class frmElement<CWindow>;

}  // namespace QRD41

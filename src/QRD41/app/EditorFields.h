#pragma once
// Pieces every element editor builds its form from.

#include <QString>
#include <cstdint>

class QObject;
class QValidator;
class QWidget;

namespace controls {
class csUnitNum;
}

namespace QRD41 {

// Refuses a name text holding "|" or "'", whether typed or pasted.
QValidator* NewNameValidator(QObject* parent);
// A unit-aware field named `name`, in the shared unit system, with the
// program's limit texts.
controls::csUnitNum* NewUnitField(QWidget* parent, const QString& name, int32_t units, const QString& format);

}  // namespace QRD41

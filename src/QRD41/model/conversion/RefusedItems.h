#pragma once
// What a conversion or an upgrade carried over that today's forms refuse: an
// older version's values are kept as they were, none lost, and the engineer
// is told once which items hold them, to open each in its form and correct
// the field named (the calculation refuses the item until then).

#include <filesystem>
#include <string>

namespace QMV42WOL {
class CWeather;
}

namespace QRD41::conversion {

// Whether the site an older version stored holds values today's weather
// form refuses: it is then kept as it was, its design days not built (they
// cannot be), for the engineer to correct on the weather form, whose save
// builds them; the notice below names it.
bool SiteKeptForItsForm(const QMV42WOL::CWeather& weather);

// The notice naming every item of the project in `folder` that holds a
// value today's limits refuse: each value a line, with the item, the field,
// the value and its limits in the units shown. Empty when none does.
std::string RefusedItemsNotice(const std::filesystem::path& folder);

}  // namespace QRD41::conversion

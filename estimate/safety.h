#pragma once

#include <string>
#include <vector>

#include "estimate/panels.h"
#include "estimate/plates.h"

// Whether the glass is strong enough for the tank full of water, and what it
// all weighs: a reference beside the estimate, for the shop's own judgement.
// Glass is sized by its bending stress under the water's pressure: float
// glass bends up to 19.2 N/mm², and a safety factor of 3.8 allows for its
// variable strength. Each panel is taken at its size as cut (the four walls
// enclosing the bottom), the tank's height as the water's depth:
// - a wall b mm long and H mm high, its top edge free: the factor of a
//   thickness t is 19.2 t² / (β H³ 10⁻⁵), β from b / H;
// - the bottom, held at its four edges (a tank on a frame stand) under the
//   pressure 10⁻⁵ H N/mm²: the factor is 19.2 t² / (β H b² 10⁻⁵), b its
//   shorter side, β from its longer side over its shorter.
// Glass weighs 2.5 kg a square metre and a millimetre; water 1 kg a litre.
namespace estimate {

// One line of the reference, as shown; a wall below the safety factor is
// marked, and its text says so too.
struct ReferenceLine {
    std::string text;
    bool marked = false;
    bool operator==(const ReferenceLine&) const = default;
};

// The thicknesses glass shops stock, in mm.
inline constexpr int kCommonThicknesses[] = {3, 4, 5, 6, 8, 10, 12, 15, 19, 22, 25};
inline constexpr double kSafetyFactor = 3.8;

// The wall's coefficient β for the ratio of its length to its height, and the
// bottom's for the ratio of its longer side to its shorter: linear between
// the table's points, the end value beyond them.
double wallCoefficient(double ratio);
double bottomCoefficient(double ratio);

// The reference for the texts of the length, width, height and thickness
// fields and the plates of the table: a line for each panel (its factor at
// the typed thickness, the thickness it needs, the least common thickness
// that reaches the factor), the glass's weight, the water's, their sum, and
// what the figures assume. A field that is no number fails with the
// operations' own error; a figure that cannot be worked out (a size of 0 or
// below, a panel cut to nothing) says so on its line.
std::vector<ReferenceLine> safetyReference(const PanelFields& fields, const PlateTable& plates);

}  // namespace estimate

/*
 * Keeps the fixed answers of each display adapter in one table and hands them out by monitor type.
 * Some rows differ in little: apart from number and name, types 5 and 10 differ only in the switch
 * settings, while types 6 and 11 share combination code 07h and are told apart by port byte, mono
 * flag and video mode. Changing a single field can make two types look alike to the detection.
 */
#include "pc/adapter.h"

#include <array>

namespace pc {
namespace {

constexpr DisplayCombination noCombination{0x00, 0x00, 0x00};
constexpr EgaInformation noEga{0x00, 0x10, 0x00, 0x00};

constexpr DisplayCombination Combination(std::uint8_t active) { return {0x1A, active, 0x00}; }
constexpr EgaInformation Ega(std::uint8_t mono, std::uint8_t switches) {
  return {mono, 0x03, 0x00, switches};
}

// Switch settings 9 (1001b) leave (CL AND 6) <> 6: an enhanced colour display.
// Switch settings 7 make (CL AND 6) = 6: a 200-line colour display.
const std::array<AdapterProfile, 11> profiles{{
    {1, "Monochrome display adapter", 0xB4, false, noCombination, noEga, 7, 0x1000, false},
    {2, "Hercules monochrome graphics card", 0xB4, true, noCombination, noEga, 7, 0x10000, false},
    {3, "Colour graphics adapter", 0xD4, false, noCombination, noEga, 3, 0x4000, false},
    {4, "EGA in a monochrome mode", 0xB4, false, noCombination, Ega(1, 9), 7, 0x8000, true},
    {5, "EGA in a colour mode", 0xD4, false, noCombination, Ega(0, 9), 3, 0x8000, true},
    {6, "VGA with a monochrome mode active", 0xB4, false, Combination(0x07), Ega(1, 9), 7, 0x8000, true},
    {7, "VGA with an analog colour display", 0xD4, false, Combination(0x08), Ega(0, 9), 3, 0x8000, true},
    {8, "MCGA with an analog monochrome display", 0xD4, false, Combination(0x0B), noEga, 3, 0x8000, false},
    {9, "MCGA with a colour display", 0xD4, false, Combination(0x0C), noEga, 3, 0x8000, false},
    {10, "EGA with a 200-line colour display", 0xD4, false, noCombination, Ega(0, 7), 3, 0x8000, true},
    {11, "VGA with an analog monochrome display in a colour mode", 0xD4, false, Combination(0x07),
     Ega(0, 9), 3, 0x8000, true},
}};

}  // namespace

const AdapterProfile& ProfileFor(int monitorType) {
  // Type n sits at index n - 1, type 8 at profiles[7], so the rows must stay in the order of their
  // numbers.
  if (monitorType >= 1 && monitorType <= 11) return profiles[monitorType - 1];
  // Index 6 is type 7; 0, negative numbers and 12 upwards end here.
  return profiles[6];
}

}  // namespace pc

/*
 * Checks the names that adapter_check and monitor_check give for a set of BIOS facts, and how the
 * monitor's name then decides whether the configured colours stay.
 */
#include "engine/config/adapter.h"

#include <gtest/gtest.h>

namespace {

TEST(Adapter, FromTheBiosFacts) {
  struct Case {
    BiosFacts bios;
    const char* adapter;
    const char* monitor;
  } cases[] = {
      {{0x3D4, 16, 0}, "VGA/MCGA", "F-VGA - Monitor"},
      {{0x3D4, 16, 9}, "VGA/MCGA", "F-Mutisysnc Monitor"},
      {{0x3B4, 14, 0}, "-HGA/MDA", "S/W-Hercules-Monochrom-Monitor"},
      {{0x3D4, 14, 249}, "EGA", "F-EGA - Farbmonitor"},
      {{0x3D4, 14, 8}, "EGA", "S/W-Typ8"},
      {{0x3D4, 8, 248}, "-CGA", "F-CGA - Farbmonitor"},
      {{0x3D4, 8, 0}, "-CGA", "S/W-Typ0"},
      {{0x3D4, 12, 0}, "unbekannt", "S/W-Typ0"},
      {{0x3C4, 16, 0}, "", "S/W-Typ0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(adapter_check(c.bios), c.adapter);
    EXPECT_EQ(monitor_check(c.bios), c.monitor) << c.adapter;
  }
}

TEST(Adapter, ColourSetByTheMonitorLetter) {
  ColourRoles configured;
  // Differs from the 7 of the monochrome set, so a replaced set cannot pass for the configured
  // one.
  configured.cell_bg = 1;
  ColourRoles kept = configured;
  choose_colour_set(kept, monitor_check({0x3D4, 16, 0})[0]);
  EXPECT_EQ(kept, configured);
  ColourRoles mono = configured;
  // Only the first letter counts: the S of "S/W" brings the monochrome set, the F above left the
  // colours alone.
  choose_colour_set(mono, monitor_check({0x3B4, 14, 0})[0]);
  EXPECT_EQ(mono, monochrome_set());
  EXPECT_EQ(mono.cell_bg, 7);
  EXPECT_EQ(mono.key_text, 0);
}

}  // namespace

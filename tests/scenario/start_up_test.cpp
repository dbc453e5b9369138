// Start-up: the configuration file and the colour set.
#include <gtest/gtest.h>

#include "engine/config/adapter.h"
#include "engine/config/config_reader.h"
#include "ui/app/program.h"
#include "harness.h"
#include "platform/cp437.h"
#include "ui/screen/palette.h"

namespace {

// Passing false to Session leaves its directory without a configuration, and with answer_banner
// off the keys in the script alone answer what the program shows. The snapshot holds the box
// before x closes it.
TEST(StartUp, WithoutConfigurationShowsTheMessageAndEnds) {
  Session s(BiosFacts::vga(), false);
  s.answer_banner = false;
  s.run("<snap>x");
  ASSERT_TRUE(s.ended);
  EXPECT_EQ(s.exit_status, 1);
  const Video& box = s.machine.snapshots().at(0);
  EXPECT_EQ(cp437_to_utf8(box.text(16, 2, 76)),
            " │ Die Datei ZELLWERK.CFG fehlt. Das Programm kann nicht gestartet werden │ ");
  EXPECT_EQ(cp437_to_utf8(box.text(15, 2, 4)), " ┌──");
  EXPECT_EQ(cp437_to_utf8(box.text(17, 74, 5)), "══╛  ");
  EXPECT_EQ(box.at(16, 3).attr, attr(0, 7));
  EXPECT_EQ(box.text(1, 1, 80), std::string(80, ' '));  // no frame was drawn
  EXPECT_EQ(s.machine.beeps(), 1);
  // After the key the box's colours are gone too: this cell was attr(0, 7) in the snapshot.
  EXPECT_EQ(s.machine.video().at(16, 3).attr, kPlainColours);
}

// Far larger than any configuration: refused before it is read, so that a
// stray file cannot hold up the start, and the program ends as without one.
TEST(StartUp, AConfigurationTooLargeToBeOneEndsTheStartWithItsMessage) {
  Session s(BiosFacts::vga(), false);
  // The blanks alone fill the limit, so the shipped text in front puts the file over it, whatever
  // the constant's value.
  s.dir.write("ZELLWERK.CFG", shipped_configuration() + std::string(kMaxConfigurationBytes, ' '));
  s.answer_banner = false;
  s.run("<snap>x");
  ASSERT_TRUE(s.ended);
  EXPECT_EQ(s.exit_status, kStatusConfigurationTooLarge);
  EXPECT_EQ(cp437_to_utf8(s.machine.snapshots().at(0).text(16, 2, 73)),
            " │ Die Datei ZELLWERK.CFG ist zu groß. Das Programm kann nicht starten │ ");
  EXPECT_EQ(parting_message(s.exit_status),
            "zellwerk: Die Datei ZELLWERK.CFG ist zu groß. Das Programm kann nicht starten\n");

  // One as large as a configuration may be still counts.
  Session at_limit(BiosFacts::vga(), false);
  std::string cfg = shipped_configuration();
  // Padded to exactly the limit, which pins the boundary as inclusive. The subtraction is
  // unsigned, so the shipped text must not be longer than the limit.
  at_limit.dir.write("ZELLWERK.CFG", cfg + std::string(kMaxConfigurationBytes - cfg.size(), ' '));
  at_limit.run("");
  EXPECT_FALSE(at_limit.ended);
  EXPECT_EQ(at_limit.text(24, 8, 13), "Zei: 1 Spa: 1");
}

// Only the key name in the first line is spoilt. The x closes the message and the blank after it
// answers the banner, since answer_banner is off. The rejected line leaves its key empty and does
// not stop the start.
TEST(StartUp, EachRejectedLineIsShownAndTheProgramStarts) {
  Session s;
  std::string cfg = shipped_configuration();
  size_t help = cfg.find("F4    Hilfe");
  // If the line were not found, replace would throw on npos, so the test cannot go on with an
  // unspoilt configuration.
  cfg.replace(help, 2, "F11");
  s.dir.write("ZELLWERK.CFG", cfg);
  s.answer_banner = false;
  s.run("<snap>x ");
  EXPECT_NE(s.machine.snapshots().at(0).text(16).find("Zeile 1: F11  "), std::string::npos);
  EXPECT_TRUE(s.state.settings.keys.help.empty());
  EXPECT_EQ(s.text(24, 8, 13), "Zei: 1 Spa: 1");
}

TEST(StartUp, AUtf8CopyOfTheConfigurationReadsAsTheShippedOne) {
  // Its umlauts come back as CP437, in a rejected value's message too.
  Session s;
  std::string cfg = shipped_configuration();
  // In CP437 the ü is one byte, so "Fü" takes the same two places as "F4". The whole text becomes
  // UTF-8 only afterwards, in utf8_copy.
  cfg.replace(cfg.find("F4    Hilfe"), 2, cp437("Fü"));
  s.dir.write("ZELLWERK.CFG", utf8_copy(cfg));
  s.answer_banner = false;
  s.run("<snap>x ");
  EXPECT_NE(s.machine.snapshots().at(0).text(16).find(cp437("Zeile 1: Fü  ")), std::string::npos);
  EXPECT_EQ(s.state.settings.keys.quick_save, Key::function(2));
  EXPECT_EQ(s.text(24, 8, 13), "Zei: 1 Spa: 1");
}

TEST(StartUp, AHerculesCardGetsTheMonochromeSet) {
  Session s(BiosFacts::hercules());
  s.run("");
  EXPECT_EQ(s.state.colours, monochrome_set());
  EXPECT_EQ(s.attr_at(3, 3), attr(0, 7));
  // The counter-check: a default session must not get the monochrome set, otherwise the comparison
  // above would prove nothing about the card.
  Session colour;
  colour.run("");
  EXPECT_NE(colour.state.colours, monochrome_set());
}

TEST(StartUp, TheConfigurationFileNameIgnoresCase) {
  Session s(BiosFacts::vga(), false);
  s.dir.write("zellwerk.cfg", shipped_configuration());
  s.run("");
  EXPECT_FALSE(s.ended);
  EXPECT_EQ(s.state.settings.keys.calculator, Key::function(9));
}

}  // namespace

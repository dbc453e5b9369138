/*
 * Three pieces of the printer support are checked through their public calls: reading the port
 * name, turning print bytes into UTF-8, and a printer that keeps its output in memory. The last
 * one is taken through whole jobs of open, write and close, because its bytes and job count
 * outlast a job while the open port does not.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/cp437.h"

namespace {

TEST(PrinterPortNumber, TheThreeDeviceNames) {
  struct Case {
    const char* port;
    std::optional<int> number;
  };
  // Case and the closing colon are optional, but nothing may follow one colon, and the digit must
  // be 1 to 3.
  const Case cases[] = {{"LPT1:", 1}, {"LPT2:", 2}, {"LPT3:", 3}, {"lpt2:", 2}, {"LPT3", 3},
                        {"LPT4:", std::nullopt}, {"LPT0:", std::nullopt}, {"", std::nullopt},
                        {"PRN", std::nullopt}, {"LPT1::", std::nullopt}, {"COM1:", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(printer_port_number(c.port), c.number) << '"' << c.port << '"';
}

TEST(PrinterUtf8, CharactersBecomeUtf8ButLineEndsAndFormFeedsStay) {
  // § is code 21 and ♪ would be what code 13 shows on screen: only the
  // printer's control bytes keep their meaning.
  std::string bytes = cp437("  │Äpfel§≈ 1.00") + "\r\n\f";
  EXPECT_EQ(printer_utf8(bytes), "  │Äpfel§≈ 1.00\r\n\f");
}

TEST(MemoryPrinter, KeepsEachPortsBytesOverJobsAndRefusesWhatItIsTold) {
  MemoryPrinter p;
  EXPECT_FALSE(p.open("LPT4:"));
  ASSERT_TRUE(p.open("lpt2"));
  EXPECT_FALSE(p.open("LPT1:"));  // one port at a time
  EXPECT_TRUE(p.write("a\r\n"));
  EXPECT_TRUE(p.close());
  ASSERT_TRUE(p.open("LPT2:"));
  EXPECT_TRUE(p.write("\f"));
  EXPECT_TRUE(p.close());
  EXPECT_EQ(p.received("LPT2:"), "a\r\n\f");
  EXPECT_EQ(p.received("LPT1:"), "");
  // The refused opens of LPT4 and LPT1 are not counted, just the two that succeeded.
  EXPECT_EQ(p.jobs(), 2);

  p.refuse_open("LPT1:");
  EXPECT_FALSE(p.open("LPT1:"));
  p.refuse_write("LPT3:");
  ASSERT_TRUE(p.open("LPT3:"));
  EXPECT_FALSE(p.write("x"));
  // A refused write leaves the port open, so the job still closes normally.
  EXPECT_TRUE(p.close());
  EXPECT_EQ(p.received("LPT3:"), "");
}

}  // namespace

#pragma once
// What the file engine tells while it works: the dialogues show dots, a batch
// tool or a test may ignore it.
class FileProgress {
 public:
  virtual ~FileProgress() = default;
  virtual void dot() = 0;
  // The first part of the cells is done and the second begins: the dots
  // start again.
  virtual void next_part() = 0;
};

class NoProgress : public FileProgress {
 public:
  void dot() override {}
  void next_part() override {}
};

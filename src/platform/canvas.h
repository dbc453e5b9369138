#pragma once
// The PC's graphics screen: a pixel layer in one of the graphics modes the
// program asks for, and a text layer for text written at text positions.
// Nothing here knows how the picture reaches a person; the terminal shows it
// with sixels or Unicode cells, the tests read it or write it to PNG.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class GraphicsMode : uint8_t {
  ega16,     // 640 × 350, 16 colours
  ega_mono,  // 640 × 350, 2 colours
  hercules,  // 720 × 348, 2 colours
  cga4,      // 320 × 200, 4 colours
};

struct GraphicsModeInfo {
  int width;
  int height;
  int colours;    // pixel values 0 … colours - 1
  int text_cols;  // text positions: rows 1 … text_rows, columns 1 … text_cols
  int text_rows;
};

constexpr GraphicsModeInfo mode_info(GraphicsMode mode) {
  switch (mode) {
    case GraphicsMode::ega16: return {640, 350, 16, 80, 25};
    case GraphicsMode::ega_mono: return {640, 350, 2, 80, 25};
    case GraphicsMode::hercules: return {720, 348, 2, 80, 25};
    case GraphicsMode::cga4: return {320, 200, 4, 40, 25};
  }
  return {640, 350, 16, 80, 25};
}

// The 24-bit colour of a PC colour number 0 … 15 (the VGA palette).
uint32_t dos_rgb(int colour);

// A rectangle of pixel values, as small block get and put copy it.
struct PixelBlock {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // row by row

  static PixelBlock filled(int width, int height, int colour);
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

enum class PutMode : uint8_t { pset, xor_ };

// A character of the text layer; ch 0 is a position nothing was written to,
// where the pixels show.
struct CanvasText {
  uint8_t ch = 0;
  uint8_t colour = 0;  // pixel value of the glyph; its background is pixel value 0
  friend bool operator==(const CanvasText&, const CanvasText&) = default;
};

class Canvas {
 public:
  // Switches a graphics mode on: all pixels 0, the text layer empty, the
  // viewport the whole screen, the background black. False, and nothing
  // changes, when the mode is not available.
  bool set_mode(GraphicsMode mode);
  // Back to the text screen. The last picture stays readable until the next
  // mode is set, for tests and for writing it out.
  void set_text_mode();
  bool active() const { return active_; }

  // Which modes set_mode accepts; all by default. A machine whose display
  // cannot do a mode says so here.
  void set_available(GraphicsMode mode, bool available);
  bool available(GraphicsMode mode) const;

  GraphicsMode mode() const { return mode_; }
  int width() const { return info_.width; }
  int height() const { return info_.height; }
  int colours() const { return info_.colours; }

  // The PC colour that pixel value 0 shows in the 16-colour mode (the EGA's
  // background register); the other modes have no palette to change.
  void set_background(int colour);
  int background() const { return background_; }
  // The PC colour number 0 … 15 a pixel value shows.
  int shown_colour(int value) const;

  // Drawing. Coordinates count from the viewport's top-left pixel and are
  // clipped to the viewport; colours are cut to the mode's planes (colour 15
  // is 1 in a two-colour mode, 2 is 0), as the adapter does.
  void set_viewport(int x1, int y1, int x2, int y2);
  void reset_viewport();
  void point(int x, int y, int colour);
  void line(int x1, int y1, int x2, int y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);       // the outline
  void fill_box(int x1, int y1, int x2, int y2, int colour);  // filled
  // Aspect is the ratio of the vertical to the horizontal radius in pixels;
  // the given radius is the larger one. Without it, the circle looks round
  // on a 4:3 screen.
  void circle(int cx, int cy, int radius, int colour, double aspect);
  void circle(int cx, int cy, int radius, int colour) { circle(cx, cy, radius, colour, default_aspect()); }
  void fill_circle(int cx, int cy, int radius, int colour, double aspect);
  double default_aspect() const;
  // The viewport filled with one colour.
  void fill(int colour);
  // The whole screen in one colour and the text layer empty.
  void clear(int colour);

  // Small block copies; get reads 0 outside the screen, put is clipped.
  PixelBlock get_block(int x1, int y1, int x2, int y2) const;
  void put_block(int x, int y, const PixelBlock& block, PutMode mode = PutMode::pset);

  // Text at a text position (row, column from 1), cut at the right edge.
  void text(int row, int col, std::string_view cp437, int colour);
  const CanvasText& text_at(int row, int col) const;
  // The characters of a text row piece, blanks where nothing was written.
  std::string text_row(int row, int col, int count) const;
  int text_cols() const { return info_.text_cols; }
  int text_rows() const { return info_.text_rows; }

  // A pixel in screen coordinates, whatever the viewport; 0 outside.
  uint8_t pixel(int x, int y) const;

  // Counts every change, so that a presenter redraws only a new picture.
  uint64_t version() const { return version_; }

 private:
  struct Rect {
    int x1, y1, x2, y2;
  };
  void plot(int x, int y, uint8_t value);  // screen coordinates, clipped
  void span(int y, int x1, int x2, uint8_t value);
  uint8_t cut(int colour) const { return static_cast<uint8_t>(colour & (info_.colours - 1)); }
  template <typename Plot>
  static void ellipse(int radius, double aspect, Plot plot_pair);

  GraphicsModeInfo info_ = mode_info(GraphicsMode::ega16);
  GraphicsMode mode_ = GraphicsMode::ega16;
  bool active_ = false;
  std::array<bool, 4> available_ = {true, true, true, true};
  std::vector<uint8_t> pixels_;
  std::vector<CanvasText> texts_;
  Rect view_{0, 0, 0, 0};
  int background_ = 0;
  uint64_t version_ = 0;
};

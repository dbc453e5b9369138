#pragma once
// The canvas as a PNG file, its text layer drawn over the pixels as the
// screen shows it, for tests and for looking at a picture without a terminal.
#include <filesystem>
#include <string>

#include "platform/canvas.h"

// Writes the pixels in the colours they show, one PNG pixel per canvas
// pixel, text in 8 x 14 glyphs; false when the file cannot be written.
bool write_png(const Canvas& canvas, const std::filesystem::path& path);

// The same PNG as bytes, for a file written the program's way or a pipe;
// empty when it cannot be made.
std::string png_bytes(const Canvas& canvas);

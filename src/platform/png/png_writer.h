#pragma once
// The canvas's pixel layer as a PNG file, for tests and for looking at a
// picture without a terminal.
#include <filesystem>
#include <string>

#include "platform/canvas.h"

// Writes the pixels in the colours they show, one PNG pixel per canvas
// pixel; false when the file cannot be written.
bool write_png(const Canvas& canvas, const std::filesystem::path& path);

// The same PNG as bytes, for a file written the program's way or a pipe;
// empty when it cannot be made.
std::string png_bytes(const Canvas& canvas);

#pragma once
// Rich-text output of merged reports: Letter pages with a header (title,
// project, preparer, date) and a footer (application, page number), headings,
// paragraphs, label/value fields, tables whose heading row repeats on every
// page, pictures as PNG. Word processors open it as they open any RTF file.

#include <filesystem>
#include <functional>
#include <string>

#include "Vrbex11/ReportContent.h"

namespace Vrbex11 {

// PNG bytes of a picture at a size in points; empty when it cannot be drawn
// (the picture's file name is written instead).
using PictureSource = std::function<std::string(const std::filesystem::path&, double, double)>;

std::string RtfText(const ReportBatch& batch, const PictureSource& pictures = {});

// Writes beside the target and renames over it, so a failed save leaves an
// earlier file whole. Raises error 75 when the file cannot be written.
void WriteRtf(const ReportBatch& batch, const std::filesystem::path& file, const PictureSource& pictures = {});

}  // namespace Vrbex11

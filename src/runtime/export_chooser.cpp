#include "runtime/export_chooser.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "runtime/text.h"

namespace brnx6 {
namespace {

struct Extension {
  std::string_view extension;
  std::string_view format;
};

// The first extension of each format is the one an export adds. The WORD form is RTF: a ".doc"
// name would promise the binary format of a word processor, which no export writes, so it names
// no format here and the export refuses it or adds ".rtf".
constexpr std::array<Extension, 7> kExtensions = {{
    {".html", kExportHtml},
    {".htm", kExportHtml},
    {".xlsx", kExportExcel},
    {".rtf", kExportWord},
    {".txt", kExportAscii},
    {".csv", kExportAscii},
    {".xml", kExportXml},
}};

// The extension of the last part of a path ("a/b.c/d" has none), lower-case, with its point.
std::string extensionOf(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  // A name whose only point comes first, such as ".html", counts as having no extension.
  if (dot == std::string_view::npos || dot == 0) return {};
  std::string ext(name.substr(dot));
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext;
}

}  // namespace

std::string exportExtension(std::string_view format) {
  const std::string key = nameKey(format);
  // The first match wins, so table order makes HTML give ".html" and not ".htm"; the printer has
  // no entry and gives an empty string.
  for (const auto& e : kExtensions)
    if (e.format == key) return std::string(e.extension);
  return {};
}

std::string exportFormatOf(std::string_view path) {
  const std::string ext = extensionOf(path);
  for (const auto& e : kExtensions)
    if (e.extension == ext) return std::string(e.format);
  return {};
}

std::string withExportExtension(std::string_view path, std::string_view format) {
  const std::string wanted = exportExtension(format);
  if (wanted.empty() || exportFormatOf(path) == nameKey(format)) return std::string(path);
  const std::string ext = extensionOf(path);
  std::string_view stem = path;
  // Only an extension from the table is replaced: for EXCEL, "balance.html" becomes
  // "balance.xlsx", while "ventas.2024" becomes "ventas.2024.xlsx".
  if (!ext.empty() && !exportFormatOf(path).empty()) stem.remove_suffix(ext.size());
  return std::string(stem) + wanted;
}

std::vector<std::string> exportFormatList(std::string_view row) {
  std::vector<std::string> formats;
  std::size_t start = 0;
  while (start <= row.size()) {
    auto end = row.find('|', start);
    if (end == std::string_view::npos) end = row.size();
    std::string name = nameKey(trim(row.substr(start, end - start)));
    start = end + 1;
    // Skips the empty piece after a trailing "|" and repeated names, keeping the order of first
    // appearance.
    if (!name.empty() && std::find(formats.begin(), formats.end(), name) == formats.end())
      formats.push_back(std::move(name));
  }
  return formats;
}

std::optional<ExportChoice> HeadlessExportChooser::choose(const ExportRequest& request) {
  // Recorded before the early return, so a request that gets no answer is kept too.
  requests.push_back(request);
  if (path_.empty() && nameKey(format_) != kExportPrinter) return std::nullopt;
  ExportChoice choice;
  choice.format = nameKey(format_);
  // The order sets the priority: the given format, then the one the path implies, then the first
  // one offered.
  if (choice.format.empty()) choice.format = exportFormatOf(path_);
  if (choice.format.empty() && !request.formats.empty()) choice.format = request.formats.front();
  choice.path = choice.format == kExportPrinter ? std::string() : path_;
  // A path with a known extension stays as given, even when the format differs; "balance" with
  // HTML becomes "balance.html".
  if (exportFormatOf(choice.path).empty() && !choice.path.empty())
    choice.path = withExportExtension(choice.path, choice.format);
  return choice;
}

}  // namespace brnx6

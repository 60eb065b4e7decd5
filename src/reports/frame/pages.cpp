#include "reports/frame/pages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "runtime/text.h"

namespace brnx6 {
namespace {

// The size of a file that can be opened for reading; 0 when it cannot.
std::uintmax_t readableSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return 0;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

}  // namespace

void CONTEOPAGINAS(Page& page, int total, int number) {
  const std::string stamp = "Pagina " + std::to_string(number) + " de " + std::to_string(total);
  for (PageItem& item : page.items) {
    auto* run = std::get_if<TextRun>(&item);
    if (run == nullptr) continue;
    for (std::size_t at = run->text.find(kPageCounterPlaceholder); at != std::string::npos;
         at = run->text.find(kPageCounterPlaceholder, at + stamp.size())) {
      run->text.replace(at, kPageCounterPlaceholder.size(), stamp);
    }
  }
}

std::string metafileName(std::string_view base, int number) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%03d", number);
  return std::string(base) + digits + ".png";
}

MetafileOutput writeMetafiles(const std::vector<std::string>& pageImages, std::string_view base,
                              std::string_view pageDescription) {
  MetafileOutput out;
  const std::string stem(rtrim(base));
  for (const std::string& image : pageImages) {
    if (readableSize(image) == 0) continue;
    const std::string copy = metafileName(stem, static_cast<int>(out.copies.size()) + 1);
    std::error_code ec;
    std::filesystem::copy_file(image, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      out.errors.push_back("No se pudo copiar la página \"" + image + "\" a \"" + copy +
                           "\": " + ec.message());
      continue;
    }
    out.copies.push_back(copy);
  }
  if (out.copies.empty()) return out;

  const std::string list = stem + ".wsy";
  TextFileWriter file;
  FileStatus status = file.create(list);
  if (status) status = file.appendLine(pageDescription);
  for (std::size_t i = 0; status && i < out.copies.size(); ++i) {
    status = file.appendLine(out.copies[i]);
  }
  if (status) status = file.close();
  if (status) {
    out.list = list;
  } else {
    out.errors.push_back(status.error);
  }
  return out;
}

}  // namespace brnx6

/*
 * Finishes the pages of a report: stamps the page counter into their text items and copies the
 * page images under numbered names with a list beside them. writeMetafiles reads each image whole,
 * names the copy through metafileName and reports problems in the returned errors, so a caller
 * looks there and at the list name to learn how far it got.
 */
#include "reports/frame/pages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "runtime/text.h"

namespace brnx6 {
namespace {

// The bytes of a file that can be opened for reading; false when it cannot be read.
bool readWhole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

void CONTEOPAGINAS(Page& page, int total, int number) {
  const std::string stamp = "Pagina " + std::to_string(number) + " de " + std::to_string(total);
  for (PageItem& item : page.items) {
    auto* run = std::get_if<TextRun>(&item);
    if (run == nullptr) continue;
    // The search resumes after the stamp just written, so replaced text is not scanned again and
    // several placeholders in one run are all filled.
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
    std::string bytes;
    if (!readWhole(image, bytes) || bytes.empty()) continue;
    // The number comes from the copies made, not from the image's position: with the second of
    // three images empty, the third becomes copy 2.
    const std::string copy = metafileName(stem, static_cast<int>(out.copies.size()) + 1);
    if (FileStatus written = writeWholeFile(copy, bytes); !written) {
      // The copies so far and no list: the pages after a failed copy would take its number.
      out.errors.push_back("No se pudo copiar la página \"" + image + "\": " + written.error);
      return out;
    }
    out.copies.push_back(copy);
  }
  if (out.copies.empty()) return out;

  const std::string list = stem + ".wsy";
  TextFileWriter file;
  // Each step runs only while the status is good, so the first error is the one kept. The list is
  // named only once close succeeds; on failure the copies stay in the result.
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

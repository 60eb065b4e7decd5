#include "reports/frame/pages.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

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
  // The set is written whole under temporary names first and put in place only when every page
  // and the list are there: a set that cannot be completed (a full disk) leaves the earlier set
  // as it was, never its first pages replaced beside its old list.
  MetafileOutput out;
  const std::string stem(rtrim(base));
  std::vector<std::pair<std::string, std::string>> staged;  // temporary name, final name
  const auto discard = [&] {
    for (const auto& [temp, final] : staged) ::unlink(temp.c_str());
  };
  for (const std::string& image : pageImages) {
    std::string bytes;
    if (!readWhole(image, bytes) || bytes.empty()) continue;
    const std::string copy = metafileName(stem, static_cast<int>(staged.size()) + 1);
    const std::string temp = temporaryName(copy);
    if (FileStatus written = writeWholeFile(temp, bytes); !written) {
      discard();
      std::string why = written.error;
      for (auto at = why.find(temp); at != std::string::npos; at = why.find(temp, at + 1)) {
        why.replace(at, temp.size(), copy);
      }
      out.errors.push_back("No se pudo copiar la página \"" + image + "\": " + why);
      return out;
    }
    staged.emplace_back(temp, copy);
  }
  if (staged.empty()) return out;

  const std::string list = stem + ".wsy";
  const std::string listTemp = temporaryName(list);
  TextFileWriter file;
  FileStatus status = file.create(listTemp);
  if (status) status = file.appendLine(pageDescription);
  for (std::size_t i = 0; status && i < staged.size(); ++i)
    status = file.appendLine(staged[i].second);
  if (status) status = file.close();
  if (!status) {
    file.abandon();
    discard();
    out.errors.push_back(status.error);
    return out;
  }
  staged.emplace_back(listTemp, list);
  for (std::size_t i = 0; i < staged.size(); ++i) {
    const auto& [temp, final] = staged[i];
    if (FileStatus placed = putInPlace(temp, final); !placed) {
      for (std::size_t j = i + 1; j < staged.size(); ++j) ::unlink(staged[j].first.c_str());
      out.errors.push_back(placed.error);
      return out;
    }
    if (final != list) out.copies.push_back(final);
  }
  out.list = list;
  return out;
}

}  // namespace brnx6

// What the end of a report does with its finished pages before they are shown: the page counter
// of every page header, and the page images of the "MetaFile" and "Email" destinations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/report/page.h"
#include "runtime/textfile.h"

namespace brnx6 {

// The page counter of one page: the placeholder "Pagina xxxxx de xxxxx" of its header becomes
// "Pagina 2 de 3". A page without the placeholder is left as it is.
void CONTEOPAGINAS(Page& page, int total, int number);

// The name of copy `number` of the page images: the base, the number in three digits and ".png"
// ("informe001.png"). Past 999 the number takes the digits it needs ("informe1000.png"), so that
// no two copies share a name.
std::string metafileName(std::string_view base, int number);

struct MetafileOutput {
  std::vector<std::string> copies;  // the files written, in page order
  std::string list;                 // the page list written; empty when there was no copy
  std::vector<std::string> errors;  // copies or list that could not be written
};

// Copies the page images that have content to metafileName(base, 1), 2, ... without gaps: an
// image that cannot be read or is empty is left out. Each copy is put in place only when complete;
// at the first one that cannot be written the copying stops with its error and no list is written,
// so no later page takes its number. Otherwise, when there is at least one copy, writes the page
// list base + ".wsy": the page description, then one copy name a line.
MetafileOutput writeMetafiles(const std::vector<std::string>& pageImages, std::string_view base,
                              std::string_view pageDescription);

}  // namespace brnx6

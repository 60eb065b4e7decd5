// The signatures of the legal books ("Balance General", "Mayor y Balances"): the legal
// representative, the public accountant and the statutory auditor of the company (table EPR),
// each with the numbers printed under the name.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/library_state.h"
#include "runtime/report/layout.h"
#include "runtime/text.h"

namespace brnx6 {

// The names and the lines under them: "Cedula : " and the identity number of each of the three,
// "Tarjeta Profesional : " and the professional card number of the accountant and the auditor.
struct SignatureTexts {
  std::string REP_LEGAL, CONTADOR, REVISOR;
  std::string CEDULA, CEDULA1, CEDULA2;
  std::string TARJETA1, TARJETA2;
};

// The signatures of the company GLO:CIAUSR; none when EPR has no row for it (or its read failed,
// which is shown as report_sql.h says).
std::optional<SignatureTexts> readSignatures(LibraryState& state);

// The signature variables of a report, the numbers' lines cut to `Width` - 1 characters.
template <std::size_t Width>
struct Signatures {
  CString<41> REP_LEGAL, CONTADOR, REVISOR;
  CString<Width> CEDULA, CEDULA1, CEDULA2, TARJETA1, TARJETA2;

  Signatures& operator=(const SignatureTexts& t) {
    REP_LEGAL = t.REP_LEGAL;
    CONTADOR = t.CONTADOR;
    REVISOR = t.REVISOR;
    CEDULA = t.CEDULA;
    CEDULA1 = t.CEDULA1;
    CEDULA2 = t.CEDULA2;
    TARJETA1 = t.TARJETA1;
    TARJETA2 = t.TARJETA2;
    return *this;
  }
};

// Where a report's signature block puts its parts, from its band's origin: the line over the
// legal representative's name, the lines over the accountant's and the auditor's, and `down`, the
// place of the names and texts below the block's top (the places of "Mayor y Balances" at 0).
struct SignaturePlaces {
  MilsRect representativeLine;
  MilsRect accountantLine;
  MilsRect auditorLine;
  Mils down = 0;
  bool hidden = false;  // the texts and names not printed: the lines alone
};

// The signature block: the three lines, each name over its numbers and the three captions.
// Captions carry the numbers `captionNumbers` gives them, in the order representative,
// accountant, auditor.
template <std::size_t Width>
void signatureBlock(Band& band, Signatures<Width>& SIG, const SignaturePlaces& at,
                    const int (&captionNumbers)[3]) {
  const Mils d = at.down;
  auto shown = [&at](Control& c) {
    if (at.hidden) c.hide();
  };
  band.line(at.representativeLine);
  shown(band.var(SIG.REP_LEGAL, "s40", {531, 948 + d, 2698}));
  shown(band.var(SIG.CEDULA, "s40", {531, 1104 + d, 2698}));
  shown(band.text("REPRESENTANTE LEGAL", {1219, 1250 + d}).numbered(captionNumbers[0]));
  band.line(at.accountantLine);
  band.line(at.auditorLine);
  shown(band.var(SIG.CONTADOR, "s40", {563, 2052 + d, 2698}));
  shown(band.var(SIG.REVISOR, "s40", {4656, 2052 + d, 2698}));
  shown(band.var(SIG.CEDULA1, "s40", {563, 2198 + d, 2698}));
  shown(band.var(SIG.CEDULA2, "s40", {4656, 2198 + d, 2698}));
  shown(band.var(SIG.TARJETA1, "s40", {563, 2333 + d, 2698}));
  shown(band.var(SIG.TARJETA2, "s40", {4656, 2333 + d, 2698}));
  shown(band.text("CONTADOR PUBLICO", {1323, 2490 + d}).numbered(captionNumbers[1]));
  shown(band.text("REVISOR FISCAL", {5531, 2490 + d}).numbered(captionNumbers[2]));
}

}  // namespace brnx6

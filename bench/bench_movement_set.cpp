// Memory of the movement set of a large company: a million movement lines filled as the movement
// builder fills them, then looked up by the placeholders' key and sorted into a report's final
// order, as a build does. Prints the peak resident memory after each step and the bytes a row
// costs, and the time of the sort.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/library_state.h"
#include "peak_memory.h"

namespace brnx6 {
namespace {

constexpr int kRows = 1'000'000;

// A small deterministic generator, so that every run measures the same rows.
class Sequence {
 public:
  std::uint32_t next() {
    state_ = state_ * 1664525u + 1013904223u;
    return state_ >> 8;
  }
  std::uint32_t below(std::uint32_t n) { return next() % n; }

 private:
  std::uint32_t state_ = 20250101u;
};

std::string digits(std::uint32_t v, int width) {
  std::string s = std::to_string(v);
  return s.size() >= static_cast<std::size_t>(width) ? s : std::string(width - s.size(), '0') + s;
}

// One movement line: the fields the movement builder sets, with values of a real ledger. Every
// other field stays empty, as in a build. The break key has two levels: cost centre and area.
void addMovement(Queue<QMCHRow>& q, Sequence& seq, int line) {
  static const char* const kVouchers[] = {"CE", "RC", "NC", "FV", "CC", "ND"};
  static const char* const kAreas[] = {"ADM", "VEN", "PRD", "FIN", "LOG"};
  static const char* const kDetails[] = {"Pago factura proveedor ", "Recaudo cartera cliente ",
                                         "Causacion nomina quincena ",
                                         "Compra materia prima lote "};
  const int month = 1 + seq.below(12);
  const int day = 1 + seq.below(28);
  const bool withholding = seq.below(10) == 0;

  q.clear();
  q->CUENTA = digits(11000000 + seq.below(3000) * 101, 8);
  q->ANO = "2025";
  q->MES = digits(month, 2);
  q->COMPROBANTE = kVouchers[seq.below(6)];
  q->DOCUMENTO = digits(1 + line / 4, 7);
  q->FECHACTABLE = dateFromYMD(2025, month, day);
  q->REFERENCIA1 = "FV-" + digits(seq.below(100000), 6);
  q->REFERENCIA2 = "OC-" + digits(seq.below(100000), 6);
  q->VALOR = (1 + seq.below(50'000'000)) / 100.0;
  q->TIPO = seq.below(2) ? "DB" : "CR";
  if (withholding) {
    q->PORCENTAJE = 2.5;
    q->VALORBASE = q->VALOR * 40;
    q->CPTORETEN = "2365";
  }
  const std::string ccosto = digits(seq.below(40), 4);
  const char* area = kAreas[seq.below(5)];
  q->UBICACION = "BOG";
  q->CCOSTO = ccosto;
  q->AREA = area;
  q->DPTO = "D" + digits(seq.below(20), 2);
  q->GRUPO = "G" + digits(seq.below(10), 2);
  q->SUBGRUPO = "SG" + digits(seq.below(30), 2);
  q->PRODUCTO = "P" + digits(seq.below(5000), 5);
  q->SECCION = "S" + digits(seq.below(8), 2);
  q->SUCURSAL = digits(seq.below(12), 3);
  q->PROYECTO = "PR" + digits(seq.below(60), 2);
  q->IDTERCERO = std::to_string(800000000 + seq.below(20000) * 37);
  // Line texts of 30 characters.
  std::string detail = kDetails[seq.below(4)];
  const int width = static_cast<int>(30 - detail.size());
  std::uint32_t limit = 1;
  for (int k = 0; k < width; ++k) limit *= 10;
  detail += digits(seq.below(limit), width);
  q->DETALLE = detail;
  q->DIA = digits(day, 2);
  q->RMPTO = ccosto + "," + area;
  q.add();
}

void report(const char* step, long baselineKiB, long rows) {
  const long peak = bench::peakResidentKiB();
  std::printf("%-44s peak %8.1f MiB  %7.1f bytes per row above the start\n", step, peak / 1024.0,
              (peak - baselineKiB) * 1024.0 / rows);
}

}  // namespace
}  // namespace brnx6

int main() {
  using namespace brnx6;
  LibraryState state;
  Sequence seq;
  const long baseline = bench::peakResidentKiB();
  std::printf("movement set of %d rows; peak resident memory at the start %.1f MiB\n", kRows,
              baseline / 1024.0);

  for (int i = 0; i < kRows; ++i) addMovement(state.QMCH, seq, i);
  report("filled", baseline, kRows);

  state.QMCH.clear();
  state.QMCH->CUENTA = "11000000";
  state.QMCH.find<&QMCHRow::CUENTA, &QMCHRow::IDTERCERO, &QMCHRow::RMPTO>();
  report("with the placeholders' key index", baseline, kRows);

  const auto start = std::chrono::steady_clock::now();
  state.QMCH.sort(
      "QMCH:RMPTO,QMCH:CUENTA,QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report("sorted into the final order of \"Auxiliares\"", baseline, kRows);
  std::printf("  the sort took %.3f s\n", seconds);
  return 0;
}

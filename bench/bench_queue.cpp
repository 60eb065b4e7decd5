// Queue append and find by key on a million rows of the movement-set width, in ns per operation.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "peak_memory.h"
#include "runtime/queue.h"

namespace brnx6 {
namespace {

// Times a Queue of a million rows in three uses: appending, finding by a key of three fields, and
// finding then adding or replacing. All of them work through the queue's current row: fields are
// set there, then add, find or put acts on it. The main function prints one peak for the whole
// process, so it covers every benchmark that ran.
struct Row {
  CString<31> CUENTA;
  CString<21> IDTERCERO;
  CString<121> RMPTO;
  CString<61> DETALLE;
  double VALOR = 0;
  Dim12 VR;
  static const FieldList<Row>& fields() {
    static const FieldList<Row> f{
        field<&Row::CUENTA>("CUENTA"), field<&Row::IDTERCERO>("IDTERCERO"),
        field<&Row::RMPTO>("RMPTO"),   field<&Row::DETALLE>("DETALLE"),
        field<&Row::VALOR>("VALOR"),   field<&Row::VR>("VR")};
    return f;
  }
};

constexpr int kRows = 1'000'000;

void fill(Queue<Row>& q, int rows) {
  for (int i = 0; i < rows; ++i) {
    q.clear();
    // The remainder picks the account and the quotient the third party, so no key repeats: row
    // 12,345 gets 11052345 and 800002, and a million rows make 5000 accounts times 200 third
    // parties.
    q->CUENTA = std::to_string(11050000 + i % 5000);
    q->IDTERCERO = std::to_string(800000 + i / 5000);
    q->RMPTO = "01,ADM";
    q->DETALLE = "Pago factura de proveedor";
    q->VALOR = i;
    q.add();
  }
}

void BM_AppendMillion(benchmark::State& state) {
  for (auto _ : state) {
    // Declared inside the loop, so building and destroying the queue count in the time.
    Queue<Row> q;
    fill(q, kRows);
    benchmark::DoNotOptimize(q.records());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FindByKeyInMillion(benchmark::State& state) {
  Queue<Row> q;
  fill(q, kRows);
  q.clear();
  q->CUENTA = "11050000";
  q->IDTERCERO = "800000";
  q->RMPTO = "01,ADM";
  q.find<&Row::CUENTA, &Row::IDTERCERO, &Row::RMPTO>();  // builds the index once
  int i = 0;
  for (auto _ : state) {
    // Formatting the key texts is timed along with the find.
    q->CUENTA = std::to_string(11050000 + i % 5000);
    q->IDTERCERO = std::to_string(800000 + (i * 7919) % 200);
    benchmark::DoNotOptimize(q.find<&Row::CUENTA, &Row::IDTERCERO, &Row::RMPTO>());
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

// A builder's step: find the key, add when missing, else accumulate and replace.
void BM_AccumulateIntoMillion(benchmark::State& state) {
  for (auto _ : state) {
    Queue<Row> q;
    for (int i = 0; i < kRows; ++i) {
      q.clear();
      q->CUENTA = std::to_string(11050000 + i % 5000);
      // The pair repeats every 35,000 rows, the least common multiple of 5000 and 7000. The first
      // 35,000 rows are added and the other 965,000 accumulate.
      q->IDTERCERO = std::to_string(800000 + i % 7000);
      q->RMPTO = "01,ADM";
      const double v = i;
      if (q.find<&Row::CUENTA, &Row::IDTERCERO, &Row::RMPTO>()) {
        q->VALOR += v;
        q.put();
      } else {
        q->VALOR = v;
        q.add();
      }
    }
    benchmark::DoNotOptimize(q.records());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_AppendMillion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindByKeyInMillion);
BENCHMARK(BM_AccumulateIntoMillion)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brnx6

// Peak resident memory of the whole run, from the kernel's own count.
int main(int argc, char** argv) {
  // Takes the library's own flags out of the arguments, so it must come before the run.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::cout << "peak resident memory " << brnx6::bench::peakResidentKiB() << " KiB\n";
  return 0;
}

#include "engine/post_processing.h"

#include <unordered_map>
#include <vector>

#include "engine/rows.h"
#include "runtime/money.h"

namespace brnx6 {

namespace {

// The summary accounts a detail account rolls into.
struct Target {
  std::string account;  // the affected account as it is written in the summary row
  std::string lookup;   // the affected account as QCUZ holds it, to find its name in QCUE
};

using RollUpIndex = std::unordered_map<std::string, std::vector<Target>>;

// The main dispatcher compares accounts upper-cased and leaves out affected accounts of detail
// type; the variants compare exactly and roll into every other affected account.
RollUpIndex indexRollUpMap(Build& b) {
  RollUpIndex index;
  auto& qcuz = b.S.QCUZ;
  for (std::size_t pos = 1; pos <= qcuz.records(); ++pos) {
    qcuz.get(pos);
    const QCUZRow& z = qcuz.buffer();
    if (b.isMain()) {
      std::string account = upper(z.CUENTA);
      std::string affected = upper(z.CUENTAAFECTA);
      if (account == affected || z.TIPO_CUE == "D") continue;
      index[account].push_back({std::move(affected), z.CUENTAAFECTA.str()});
    } else {
      if (z.CUENTA == z.CUENTAAFECTA) continue;
      index[z.CUENTA.str()].push_back({z.CUENTAAFECTA.str(), z.CUENTAAFECTA.str()});
    }
  }
  return index;
}

std::string summaryName(Build& b, const std::string& account) {
  auto& qcue = b.S.QCUE;
  qcue->CUENTA = account;
  return qcue.find<&QCUERow::CUENTA>() ? qcue->NOMCUENTA.str() : std::string();
}

// The month arrays of a balance row, which a summary account adds up from its detail accounts
// the way it adds their opening balances, debits and credits: the budget reports set a summary
// account's months against its budget like a detail account's.
struct MonthArrays {
  Dim12 VR_SALDO, VR_SALDO2, VR_DEBITO, VR_CREDITO, VR_DEBITO2, VR_CREDITO2;

  static MonthArrays of(const QSACRow& r) {
    return {r.VR_SALDO, r.VR_SALDO2, r.VR_DEBITO, r.VR_CREDITO, r.VR_DEBITO2, r.VR_CREDITO2};
  }
  void add(const MonthArrays& o) {
    for (std::size_t m = 1; m <= 12; ++m) {
      addMoney(VR_SALDO[m], o.VR_SALDO[m]);
      addMoney(VR_SALDO2[m], o.VR_SALDO2[m]);
      addMoney(VR_DEBITO[m], o.VR_DEBITO[m]);
      addMoney(VR_CREDITO[m], o.VR_CREDITO[m]);
      addMoney(VR_DEBITO2[m], o.VR_DEBITO2[m]);
      addMoney(VR_CREDITO2[m], o.VR_CREDITO2[m]);
    }
  }
  void into(QSACRow& r) const {
    r.VR_SALDO = VR_SALDO;
    r.VR_SALDO2 = VR_SALDO2;
    r.VR_DEBITO = VR_DEBITO;
    r.VR_CREDITO = VR_CREDITO;
    r.VR_DEBITO2 = VR_DEBITO2;
    r.VR_CREDITO2 = VR_CREDITO2;
  }
};

// The summary rows' month arrays by summary account and key, as QSAC2 holds them.
using SummaryArrays = std::unordered_map<std::string, MonthArrays>;

std::string summaryKey(std::string_view account, std::string_view key) {
  return std::string(account) + '\0' + std::string(key);
}

PSACRow workRecordOf(const QSACRow& row) {
  PSACRow p;
  p.SACCNS = "0";
  p.CUENTA = row.CUENTA.str();
  p.ANO = row.ANO.str();
  p.MES = row.MES.str();
  p.SALDOINICIAL = row.SALDOINICIAL;
  p.DEBITOS = row.DEBITOS;
  p.CREDITOS = row.CREDITOS;
  copyDimensions(p, row);
  p.NOMCUENTA = row.NOMCUENTA.str();
  p.TIPO_CUE = "S";
  p.RMPTO = row.RMPTO.str();
  return p;
}

// CrearQSAC_NEW rolls nothing into an affected account that has a balance row of its own for
// the key; it writes what it left out to the trace file instead.
bool ownRowOfAffected(Build& b, const Target& t, const PSACRow& p) {
  auto& q = b.S.QSAC;
  q->CUENTA = t.account;
  q->RMPTO = p.RMPTO.str();
  const bool found = q.find<&QSACRow::CUENTA, &QSACRow::RMPTO>();
  if (found) {
    const QSACRow& r = q.buffer();
    b.trace.append("Add_QCUZ QSAC:CUENTA = " + r.CUENTA.str() + " QSAC:RMPTO = " + r.RMPTO.str() +
                   " QSAC:SALDOINICIAL = " + plainNumber(r.SALDOINICIAL) + " QSAC:DEBITOS = " +
                   plainNumber(r.DEBITOS) + " QSAC:CREDITOS = " + plainNumber(r.CREDITOS) +
                   " QSAC:SALDOFINAL = " + plainNumber(r.SALDOINICIAL + r.DEBITOS - r.CREDITOS) +
                   " PSAC:SALDOINICIAL = " + plainNumber(p.SALDOINICIAL) + " PSAC:DEBITOS = " +
                   plainNumber(p.DEBITOS) + " PSAC:CREDITOS = " + plainNumber(p.CREDITOS) +
                   " PSAC:SALDOFINAL = " + plainNumber(p.SALDOINICIAL + p.DEBITOS - p.CREDITOS));
  }
  return found;
}

void rollInto(Build& b, const Target& t, const PSACRow& p, const MonthArrays& months,
              SummaryArrays& arrays) {
  auto& q2 = b.S.QSAC2;
  const std::string key = b.isMain() ? upper(p.RMPTO) : p.RMPTO.str();
  q2->CUENTA = t.account;
  q2->RMPTO = key;
  // Kept at the widths QSAC2 stores, which the summary row is found by when it is appended.
  if (b.isMain()) arrays[summaryKey(q2->CUENTA.str(), q2->RMPTO.str())].add(months);
  if (q2.find<&QSAC2Row::CUENTA, &QSAC2Row::RMPTO>()) {
    // Every detail row brings the opening of its key for the period, so the summary's opening
    // is their sum, whichever month the summary's first detail row came from.
    addMoney(q2->SALDOINICIAL, p.SALDOINICIAL);
    addMoney(q2->DEBITOS, p.DEBITOS);
    addMoney(q2->CREDITOS, p.CREDITOS);
    q2.put();
    return;
  }
  q2.clear();
  q2->SACCNS = "0";
  q2->CUENTA = t.account;
  q2->ANO = p.ANO.str();
  q2->MES = p.MES.str();
  q2->SALDOINICIAL = p.SALDOINICIAL;
  q2->DEBITOS = p.DEBITOS;
  q2->CREDITOS = p.CREDITOS;
  copyDimensions(q2.buffer(), p);
  q2->NOMCUENTA = summaryName(b, t.lookup);
  q2->TIPO_CUE = "S";
  q2->RMPTO = key;
  q2.add();
}

void appendSummaryRows(Build& b, const SummaryArrays& arrays) {
  auto& s = b.S;
  for (std::size_t pos = 1; pos <= s.QSAC2.records(); ++pos) {
    b.step();
    s.QSAC2.get(pos);
    const QSAC2Row& r = s.QSAC2.buffer();
    s.QSAC.clear();
    QSACRow& q = s.QSAC.buffer();
    q.COMPANIA = r.COMPANIA.str();
    q.SACCNS = r.SACCNS.str();
    q.ANO = r.ANO.str();
    q.MES = r.MES.str();
    q.CUENTA = r.CUENTA.str();
    copyDimensions(q, r);
    q.SALDOINICIAL = r.SALDOINICIAL;
    q.DEBITOS = r.DEBITOS;
    q.CREDITOS = r.CREDITOS;
    q.AJUSTEDEBITO = r.AJUSTEDEBITO;
    q.AJUSTECREDIT = r.AJUSTECREDIT;
    q.NIVEL = r.NIVEL.str();
    q.DIVISION = r.DIVISION.str();
    q.SUBDIVISION = r.SUBDIVISION.str();
    q.CONVENIO = r.CONVENIO.str();
    q.CPTCONVENIO = r.CPTCONVENIO.str();
    q.CNSEMPZ = r.CNSEMPZ;
    q.LIBRO = r.LIBRO.str();
    q.CDGCIA = r.CDGCIA.str();
    q.RAZONSOCIAL = r.RAZONSOCIAL.str();
    q.NOMCUENTA = r.NOMCUENTA.str();
    q.TIPO_CUE = r.TIPO_CUE.str();
    q.RMPTO = r.RMPTO.str();
    q.ESTADO = r.ESTADO.str();
    if (const auto it = arrays.find(summaryKey(r.CUENTA.str(), r.RMPTO.str()));
        it != arrays.end()) {
      it->second.into(q);
    }
    s.QSAC.add();
  }
  s.QSAC2.free();
}

// A QSACI placeholder for a balance row without index data.
void indexedPlaceholder(Build& b) {
  auto& s = b.S;
  const QSACRow& r = s.QSAC.buffer();
  auto& q = s.QSACI;
  q->CUENTA = r.CUENTA.str();
  q->IDTERCERO = r.IDTERCERO.str();
  q->RMPTO = r.RMPTO.str();
  if (q.find<&QSACIRow::CUENTA, &QSACIRow::IDTERCERO, &QSACIRow::RMPTO>()) return;
  q.clear();
  q->CUENTA = r.CUENTA.str();
  q->ANO = r.ANO.str();
  q->MES = r.MES.str();
  copyDimensions(q.buffer(), r);
  q->NOMCUENTA = r.NOMCUENTA.str();
  q->RMPTO = r.RMPTO.str();
  q->ESTADO = "1";
  q.add();
}

// Starts a QMCH placeholder row in the buffer: no voucher ("NO"), no amount.
void movementPlaceholder(Build& b, std::string_view cuenta, std::string_view idtercero,
                         std::string_view rmpto) {
  auto& q = b.S.QMCH;
  q.clear();
  q->CUENTA = cuenta;
  q->IDTERCERO = idtercero;
  q->RMPTO = rmpto;
  q->COMPROBANTE = "NO";
}

// The placeholder of a balance or indexed row also carries its period, dimensions and name.
template <class Row>
void movementPlaceholderOf(Build& b, const Row& r) {
  movementPlaceholder(b, r.CUENTA, r.IDTERCERO, r.RMPTO);
  auto& q = b.S.QMCH;
  q->ANO = r.ANO.str();
  q->MES = r.MES.str();
  copyDimensions(q.buffer(), r);
  q->NOMCUENTA = r.NOMCUENTA.str();
}

// Whether QMCH has a row of the account, third party and key, each taken at QMCH's widths.
bool hasMovementRow(Build& b, std::string_view cuenta, std::string_view idtercero,
                    std::string_view rmpto) {
  auto& q = b.S.QMCH;
  q->CUENTA = cuenta;
  q->IDTERCERO = idtercero;
  q->RMPTO = rmpto;
  return b.hasMovementRow(q->CUENTA, q->IDTERCERO, q->RMPTO);
}

void addMovementRow(Build& b) {
  b.S.QMCH.add();
  b.noteMovementRow(b.S.QMCH.buffer());
}

}  // namespace

void rollUp(Build& b) {
  auto& s = b.S;
  s.QSAC2.free();
  const RollUpIndex index = indexRollUpMap(b);
  const long mapRows = static_cast<long>(s.QCUZ.records());
  const std::size_t n = s.QSAC.records();
  SummaryArrays arrays;
  for (std::size_t pos = 1; pos <= n; ++pos) {
    s.QSAC.get(pos);
    const PSACRow p = workRecordOf(s.QSAC.buffer());
    b.step(mapRows);
    const auto it = index.find(b.isMain() ? upper(p.CUENTA) : p.CUENTA.str());
    if (it == index.end()) continue;
    const MonthArrays months = b.isMain() ? MonthArrays::of(s.QSAC.buffer()) : MonthArrays{};
    for (const Target& t : it->second) {
      if (b.variant == Variant::New && ownRowOfAffected(b, t, p)) continue;
      rollInto(b, t, p, months, arrays);
    }
  }
  appendSummaryRows(b, arrays);
}

void addPlaceholders(Build& b) {
  auto& s = b.S;
  const bool accumulated = b.report == ReportKind::AuxiliarAcumulado;
  const bool newVariant = b.variant == Variant::New;
  if (accumulated && !newVariant) {
    for (std::size_t pos = 1; pos <= s.QSAC.records(); ++pos) {
      b.step();
      s.QSAC.get(pos);
      indexedPlaceholder(b);
    }
    if (!(s.GLO.TIP_INF == "1")) {
      for (std::size_t pos = 1; pos <= s.QSACI.records(); ++pos) {
        b.step();
        s.QSACI.get(pos);
        const QSACIRow& r = s.QSACI.buffer();
        auto& q = s.QMCH;
        q->CUENTA = r.CUENTA.str();
        q->RMPTO = r.RMPTO.str();
        q->INDICE = r.INDICE.str();
        q->COD_INDICE = r.COD_INDICE.str();
        if (b.hasIndexedMovementRow(q->CUENTA, q->RMPTO, q->INDICE, q->COD_INDICE)) continue;
        movementPlaceholderOf(b, r);
        q->INDICE = r.INDICE.str();
        q->COD_INDICE = r.COD_INDICE.str();
        addMovementRow(b);
      }
    }
  }
  for (std::size_t pos = 1; pos <= s.QSAC.records(); ++pos) {
    b.step();
    s.QSAC.get(pos);
    const QSACRow& r = s.QSAC.buffer();
    if (hasMovementRow(b, r.CUENTA, r.IDTERCERO, r.RMPTO)) continue;
    movementPlaceholderOf(b, r);
    addMovementRow(b);
    if (accumulated && newVariant) indexedPlaceholder(b);
  }
  for (std::size_t pos = 1; pos <= s.QPRO.records(); ++pos) {
    b.step();
    s.QPRO.get(pos);
    const QPRORow& r = s.QPRO.buffer();
    if (hasMovementRow(b, r.CUENTA, r.IDTERCERO, r.RMPTO)) continue;
    movementPlaceholder(b, r.CUENTA, r.IDTERCERO, r.RMPTO);
    addMovementRow(b);
  }
}

std::vector<std::string> detailAccountsRolledInto(Build& b, std::string_view summary) {
  auto& s = b.S;
  const RollUpIndex index = indexRollUpMap(b);
  const QSACRow saved = s.QSAC.buffer();
  std::vector<std::string> details;
  for (std::size_t pos = 1; pos <= s.QSAC.records(); ++pos) {
    s.QSAC.get(pos);
    const QSACRow& r = s.QSAC.buffer();
    if (r.TIPO_CUE == "S") continue;
    const auto it = index.find(upper(r.CUENTA));
    if (it == index.end()) continue;
    for (const Target& t : it->second) {
      if (rtrim(t.account) != summary) continue;
      details.push_back(r.CUENTA.str());
      break;
    }
  }
  s.QSAC.buffer() = saved;
  return details;
}

void postProcess(Build& b) {
  rollUp(b);
  addPlaceholders(b);
}

}  // namespace brnx6

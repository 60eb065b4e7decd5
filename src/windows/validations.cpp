/*
 * Judges the criteria rows against the rules of a named report and returns the texts for the user,
 * working from its arguments alone and keeping no state. Two helpers find a row by CLASIFICA or by
 * CAMPO and give null when there is none; active() counts null as not set, so the rules can chain
 * them directly. The report check gathers all its failures, the comparison check only informs, and
 * the edit check stops at the first failure.
 */
#include "windows/validations.h"

#include <algorithm>

#include "runtime/text.h"

namespace brnx6 {

namespace {

// The first match wins. The pointer refers into `criteria` and is valid only while that vector is
// unchanged.
const QCLRow* named(const std::vector<QCLRow>& criteria, std::string_view clasifica) {
  const auto it = std::find_if(criteria.begin(), criteria.end(),
                               [&](const QCLRow& r) { return sameName(r.CLASIFICA, clasifica); });
  return it == criteria.end() ? nullptr : &*it;
}

const QCLRow* ofColumn(const std::vector<QCLRow>& criteria, std::string_view campo) {
  const auto it = std::find_if(criteria.begin(), criteria.end(),
                               [&](const QCLRow& r) { return sameName(r.CAMPO, campo); });
  return it == criteria.end() ? nullptr : &*it;
}

// Testing this first also guards the reads of DESDE and HASTA that follow it.
bool active(const QCLRow* row) {
  return row != nullptr && row->CNS > 0;
}

// Cuts a period such as "202403" to "2024" and leaves a plain year as it is, so both kinds of
// bound can be compared.
std::string_view year(std::string_view bound) {
  return utf8Prefix(rtrim(bound), 4);
}

}  // namespace

std::vector<std::string> reportCriteriaFailures(const std::vector<QCLRow>& criteria,
                                                std::string_view reportName) {
  // The key is upper-cased, so the names it is compared with below must be written in capitals.
  const std::string name = nameKey(reportName);
  const QCLRow* period = named(criteria, "Periodo");
  std::vector<std::string> failures;

  if (name == "PRESUPUESTO COMPARATIVO ANUAL") {
    // This report is the one case where an active period is itself a failure.
    if (active(period)) failures.emplace_back("No Debe Seleccionar Periodo");
    const QCLRow* years = ofColumn(criteria, "ANO");
    if (!active(years)) {
      failures.emplace_back("Debe Seleccionar el Año");
    } else if (!(years->DESDE < years->HASTA)) {
      failures.emplace_back("El Año Inicial debe ser Menor al Año Final");
    }
  } else if (name == "ESTADO DE RESULTADOS MENSUAL" || name == "ESTADO DE RESULTADOS ACUMULADO" ||
             name == "PRESUPUESTO PYG MENSUAL" || name == "PRESUPUESTO PYG ACUMULADO") {
    if (!active(period)) failures.emplace_back("Debe seleccionar el periodo");
    if (!active(ofColumn(criteria, "TP_INFORME"))) {
      failures.emplace_back("Debe Indicar el Tipo de Informe");
    }
  } else if (name == "PRESUPUESTO MENSUAL" || name == "PRESUPUESTO COMPARATIVO MES" ||
             name == "PRESUPUESTO ACUMULADO") {
    // The year row decides where there is one, the period otherwise; neither active: no check.
    const QCLRow* years = ofColumn(criteria, "ANO");
    // A range of 202401 to 202412 passes, as both ends give 2024; 202312 to 202401 fails.
    const QCLRow* range = years != nullptr ? years : period;
    if (active(range) && year(range->DESDE) != year(range->HASTA)) {
      failures.emplace_back("No Puede Seleccionar Años Diferentes");
    }
  } else if (!active(period)) {
    failures.emplace_back("Debe seleccionar el periodo");
  }

  // Stands outside the chain, so it adds to whichever branch ran. "Presupuesto PYG Mensual" with
  // no criteria at all gives three messages: period, report type and budget.
  if (name.find("PRESUPUESTO") != std::string::npos && !active(ofColumn(criteria, "PRESUPUESTO"))) {
    failures.emplace_back("Debe Indicar el Presupuesto");
  }
  return failures;
}

std::vector<std::string> comparedBoundsNotices(const std::vector<QCLRow>& criteria,
                                               std::string_view reportName) {
  const std::string name = nameKey(reportName);
  std::vector<std::string> notices;
  if (name != "PRESUPUESTO COMPARATIVO MES" && name != "PRESUPUESTO COMPARATIVO ANUAL") {
    return notices;
  }
  for (const QCLRow& row : criteria) {
    // Equal bounds are a single value with nothing in between, so there is nothing to tell.
    // Trailing blanks do not make them differ.
    if (!active(&row) || rtrim(row.DESDE) == rtrim(row.HASTA)) continue;
    // The period and the years are the values compared; the level, the report type and the
    // dates do not reach these reports' statements.
    if (sameName(row.CLASIFICA, "Periodo") || sameName(row.CLASIFICA, "Nivel") ||
        sameName(row.CLASIFICA, "Fecha") || sameName(row.CAMPO, "ANO") ||
        sameName(row.CAMPO, "TP_INFORME")) {
      continue;
    }
    // For bounds "01" and "05" the text names those two and makes clear that 02 to 04 are left
    // out.
    notices.push_back("El criterio \"" + std::string(rtrim(row.CLASIFICA)) + "\" compara solo \"" +
                      std::string(rtrim(row.DESDE)) + "\" y \"" + std::string(rtrim(row.HASTA)) +
                      "\", no el rango entre ellos");
  }
  return notices;
}

std::optional<std::string> editCriterionFailure(const std::vector<QCLRow>& criteria,
                                                const QCLRow& highlighted) {
  // Every other criterion may be edited without conditions.
  if (!sameName(highlighted.CLASIFICA, "Documento")) return std::nullopt;
  // The period is settled before the voucher type, so with both unset the user is asked for the
  // period first.
  const QCLRow* period = named(criteria, "Periodo");
  if (!active(period)) return "Debe seleccionar periodo contable";
  // The whole period counts here, not just its year: 202401 to 202402 is refused.
  if (period->DESDE != period->HASTA) return "Debe seleccionar un solo periodo contable";
  const QCLRow* voucher = named(criteria, "Comprobante");
  if (!active(voucher)) return "Debe seleccionar comprobante contable";
  if (voucher->DESDE != voucher->HASTA) return "Debe seleccionar un solo comprobante contable";
  return std::nullopt;
}

}  // namespace brnx6

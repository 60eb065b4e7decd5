// A small trial-balance report for the report runtime's tests: a page header with the common
// fields and the page counter, a reference header, account lines (one hidden control each), a
// grand total in bold and a footer rule. With 110 accounts it fills three pages: the reference
// header and accounts 1-49 on page 1, accounts 50-100 on page 2, the rest and the total on page 3.
#pragma once

#include <string>
#include <vector>

#include "runtime/dates.h"
#include "runtime/report/layout.h"
#include "runtime/report/report.h"
#include "runtime/text.h"

namespace brnx6::sample {

struct Variables {
  CString<101> EMPRESA = "Comercial Andina S.A.";
  Date FECHA = dateFromYMD(2025, 3, 15);
  CString<181> DSC_RMPTO;
  double SALDORPT = 0;
  CString<81> NOMCUENTA;
  CString<17> CUENTA;
  double SALDOINICUE = 0;
  double DEBITOSCUE = 0;
  double CREDITOSCUE = 0;
  double SALDOCUE = 0;
  double TOTALD = 0;
  double TOTALC = 0;
};

class TrialBalance {
 public:
  Variables LOC;
  Layout layout;

  TrialBalance() {
    layout.area = {219, 1219, 8260, 9156};
    layout.font = {"Tahoma", 8};
    Band& h = layout.setHeader({219, 125, 8240, 1073});
    h.var(LOC.EMPRESA, "s255", {1479, 21, 4948}).aligned(Align::Centre);
    h.text(std::string(kPageCounterPlaceholder), {6510, 21, 1402, 208});
    h.text("Balance de Prueba", {3302, 271});
    h.text("Fecha :", {6490, 219});
    h.var(LOC.FECHA, "d6.", {6990, 219});
    h.text("Cuenta", {42, 896});
    h.text("Saldo Inicial", {3854, 896});
    h.text("Débitos", {5229, 896});
    h.text("Créditos", {6250, 896});

    Band& ref = layout.addDetail("Referencia", 396);
    ref.box({42, 31, 7885, 323});
    ref.var(LOC.DSC_RMPTO, "s125", {73, 52, 7823});
    ref.var(LOC.SALDORPT, "n(18.2)", {6833, 177});

    Band& line = layout.addDetail("Cuenta", 177);
    line.var(LOC.NOMCUENTA, "s55", {42, 0, 3479});
    line.var(LOC.SALDOINICUE, "n(18.2)", {3573, 0}).withFont({"Arial", 8});
    line.var(LOC.DEBITOSCUE, "n18.2", {4635, 0}).withFont({"Arial", 8});
    line.var(LOC.CREDITOSCUE, "n18.2", {5740, 0}).withFont({"Arial", 8});
    line.var(LOC.SALDOCUE, "n(18.2)", {6844, 0}).withFont({"Arial", 8});
    line.var(LOC.CUENTA, "s16", {42, 177}).hide();

    Band& total = layout.addDetail("Total", 375);
    total.text("Total General ... ", {2396, 125, 990});
    total.var(LOC.TOTALD, "n18.2", {4635, 125}).withFont({"Arial", 8, true});
    total.var(LOC.TOTALC, "n18.2", {5740, 125}).withFont({"Arial", 8, true});

    Band& foot = layout.setFooter({219, 10400, 8240, 52});
    foot.line({0, 26, 8240, 0});
  }
  TrialBalance(const TrialBalance&) = delete;
  TrialBalance& operator=(const TrialBalance&) = delete;

  // The account names carry accents, so that cutting and drawing are tried on them.
  static std::string accountName(int i) {
    static const char* names[] = {"Caja general", "Bancos nacionales", "Clientes — año anterior",
                                  "Depósitos en garantía", "Inversiones"};
    return names[i % 5];
  }

  // Prints a reference header, `accounts` account lines and the grand total.
  std::vector<Page> run(Report& report, int accounts) {
    LOC.DSC_RMPTO = "01,ADM Administración";
    LOC.SALDORPT = 1500;
    report.print(layout.detail("Referencia"));
    for (int i = 1; i <= accounts; ++i) {
      LOC.CUENTA = std::to_string(1100 + i);
      LOC.NOMCUENTA = LOC.CUENTA + " " + accountName(i);
      LOC.SALDOINICUE = 1000.0 * i;
      LOC.DEBITOSCUE = 10.5 * i;
      LOC.CREDITOSCUE = i % 2 == 0 ? 2000.0 * i : 0;
      LOC.SALDOCUE = LOC.SALDOINICUE + LOC.DEBITOSCUE - LOC.CREDITOSCUE;
      LOC.TOTALD += LOC.DEBITOSCUE;
      LOC.TOTALC += LOC.CREDITOSCUE;
      report.print(layout.detail("Cuenta"));
    }
    report.print(layout.detail("Total"));
    return report.finish();
  }
};

}  // namespace brnx6::sample

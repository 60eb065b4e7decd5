// The daily movements browser SlcMCP, "Movimientos Diarios": the vouchers (MCP) of one voucher
// type in one accounting period, with the movement lines (MCH) of the highlighted voucher below
// them; whether the voucher balances; a search of the vouchers by document or reference; the
// export of the lines; and "&Seleccionar", which hands the chosen voucher and its current line
// back to the caller in the MCP and MCH records (the criterion form takes the document from
// there).
//
// The vouchers are read with a filter of the company, the voucher type and the period, every value
// written as a literal of the database. A filter that the database refuses is shown with the
// driver's message and the statement, and the window stays open with an empty list.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "windows/form_context.h"

namespace brnx6 {

// The browser's parameter: the voucher type and the period as year followed by month.
struct DTOGroup {
  CString<21> COMPROBANTE;
  CString<12> PERIODO;
};

// Whether a voucher balances: its totals compared as they show at two decimals, so that totals
// apart by less than half a cent count as balanced.
struct BalanceIndicator {
  std::string DESCUADRE;    // "Movimiento Cuadrado" or "Movimiento Descuadrado"
  double VR_DESCUADRE = 0;  // the debit total minus the credit total; 0 when balanced
};
BalanceIndicator balanceIndicator(double totalDebito, double totalCredito);

// One column of the line list: its heading, picture and width in dialog units.
struct LineColumn {
  std::string_view heading;
  std::string_view picture;
  int width;
  std::string_view column;  // the column read, with its table ("MCH.CUENTA")
};
// The 19 columns of the line list, which are also the exported columns, in order.
const std::vector<LineColumn>& lineColumns();

class MovementsBrowser : public FormProcedure {
 public:
  static constexpr std::string_view kProcedure = "Brnx6:SlcMCP";

  // `dto` is the caller's group, read again each time the base filter is applied.
  MovementsBrowser(FormContext& ctx, DTOGroup& dto);

  struct Voucher {
    std::string COMPROBANTE, DOCUMENTO, REFERENCIA1, REFERENCIA2, MCPCNS, ANO, MES, LOTE, DETALLE;
    double TOTALDEBITO = 0;
    double TOTALCREDITO = 0;
    Date FECHACTABLE = 0;
    long long NROASIENTOS = 0;
    std::vector<std::string> values;  // every column read, for the MCP record
  };
  struct Line {
    std::vector<std::string> cells;  // the values of lineColumns(), as read
    std::string NROASIENTO;
    std::string INDREFEREN, INDRETENCION, CPTORETEN;  // of the line's account
    std::vector<std::string> values;                  // the MCH columns, for the MCH record
  };

  // The voucher tabs: "Por &Comprobante", "Por &Lote", "Por &Fecha", "Por &Documento". The tab
  // chooses the list's order: by voucher type and document, by lot, by date, by type and
  // document.
  enum class VoucherTab { Comprobante, Lote, Fecha, Documento };
  void chooseVoucherTab(VoucherTab tab);
  VoucherTab voucherTab() const { return tab_; }

  // The SQL filter the list is read with now.
  const std::string& filter() const { return filter_; }
  // "&Refrescar Datos": the base filter again, for the vouchers of the type and period.
  void refresh();

  // "Buscar Por :": '1' document, '2' first reference, '3' second reference; and the entry
  // "Documento :" accepted: the vouchers whose chosen column contains the text.
  void setSearchBy(char by) { searchBy_ = by; }
  char searchBy() const { return searchBy_; }
  void searchDocument(std::string_view text);

  const std::vector<Voucher>& vouchers() const { return vouchers_; }
  // The voucher of this number (its document) is highlighted when the browser opens, as a
  // report's movement line opens it.
  void startAt(std::string document) { startAt_ = std::move(document); }
  std::size_t highlighted() const { return highlighted_; }
  void highlight(std::size_t row);
  // The entry locator of the tab: the first voucher whose type (or lot) is not before the text,
  // compared without regard to case; on "Por &Fecha" the first whose date is not before the day.
  void locate(std::string_view text);
  void locateDate(Date day);

  // GLO:FCIERRE, the closing date shown at the top.
  Date FCIERRE() const { return ctx_.state.GLO.FCIERRE; }
  // The voucher type's description (empty when the type is missing) and the balance indicator
  // of the highlighted voucher.
  const std::string& typeDescription() const { return typeDescription_; }
  const BalanceIndicator& balance() const { return balance_; }

  // The line tabs "Por Cuenta " and "Nro. Asiento": by account or by entry number.
  enum class LineTab { Cuenta, Asiento };
  void chooseLineTab(LineTab tab);
  LineTab lineTab() const { return lineTab_; }
  const std::vector<Line>& lines() const { return lines_; }
  std::size_t currentLine() const { return line_; }
  void highlightLine(std::size_t row);
  // The line locator: the first line whose account (or entry number) is not before the text.
  void locateLine(std::string_view text);
  // LOC:NOMCUENTA: the current line's account name.
  std::string NOMCUENTA() const;

  // "E&xportar": the lines of the highlighted voucher through WINEXPEXCEL, titled "Detalle
  // Movimiento Contable" and suggested as "<current folder>\Brnx6_SlcMCP". Cancelled when the
  // browser was given no export.
  ExportOutcome exportLines();

  // "&Seleccionar": the highlighted voucher into the MCP record and its current line into the MCH
  // record (emptied when the voucher has no lines), response 1.
  void select();
  // "&Salir": response 2.
  void salir() { cancel(); }

 private:
  std::vector<std::string> rightsControls() const override;
  void opening() override;
  // The filter of the company, the voucher type and the period, from the caller's group.
  std::string baseFilter();
  void applyFilter(std::string filter);
  void readLines();
  std::string order() const;

  DTOGroup& parameter_;
  DTOGroup DTO;
  std::string filter_;
  VoucherTab tab_ = VoucherTab::Comprobante;
  LineTab lineTab_ = LineTab::Cuenta;
  char searchBy_ = '1';
  std::vector<Voucher> vouchers_;
  std::size_t highlighted_ = static_cast<std::size_t>(-1);
  std::vector<Line> lines_;
  std::size_t line_ = static_cast<std::size_t>(-1);
  std::string typeDescription_;
  BalanceIndicator balance_;
  std::string startAt_;
};

void SlcMCP(FormContext& ctx, DTOGroup& DTO);

}  // namespace brnx6

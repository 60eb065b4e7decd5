/*
 * Edits one criteria row in the record buffer of QCL and writes it back to the queue only when the
 * user accepts. The row's name selects a kind, which decides how a bound is checked, what opens to
 * choose it and how the two bounds compare. A typed value goes through takeTyped, which stores it,
 * looks it up and falls back on a selector or the calendar; a button goes through lookup, which
 * opens one straight away. Both then run singleValue and keepInOrder, in that order. Selectors
 * answer through the shared flags, the record buffers and GLO, so the request is set before a
 * selector is called.
 */
#include "windows/criterion_form.h"

#include <cctype>
#include <optional>

#include "runtime/picture.h"
#include "windows/movements_browser.h"
#include "windows/queue_rows.h"
#include "windows/selection_window.h"
#include "windows/selectors.h"

namespace brnx6 {

namespace {

bool blank(std::string_view s) {
  return trim(s).empty();
}

// A date as the user types it: day, month and four-digit year separated by ".", "/" or "-"
// ("15.03.2025", "5.3.2025"). Nothing when it is not a real date of the calendar.
std::optional<Date> userDate(std::string_view text) {
  text = trim(text);
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Stopping at the fifth digit of a part also keeps the number below far inside the range of
      // int, however long the typed text is.
      if (++digits[part] > 4) return std::nullopt;
      parts[part] = parts[part] * 10 + (c - '0');
    } else if ((c == '.' || c == '/' || c == '-') && part < 2 && digits[part] > 0) {
      ++part;
    } else {
      return std::nullopt;
    }
  }
  // "5.3.2025" gives the parts 5, 3 and 2025 with 1, 1 and 4 digits and passes. "5.3.25" fails on
  // its two-digit year and "5.3" because only one separator was seen. Whether the day exists in
  // that month is left to dateFromYMD.
  if (part != 2 || digits[0] > 2 || digits[1] > 2 || digits[2] != 4) return std::nullopt;
  const Date d = dateFromYMD(parts[2], parts[1], parts[0]);
  if (d == 0) return std::nullopt;
  return d;
}

// A serial of zero or less stands for no date and becomes an empty bound rather than the text "0".
std::string digitsOf(Date d) {
  return d > 0 ? std::to_string(d) : std::string();
}

std::vector<std::string> namesOf(const LookupTable& t) {
  std::vector<std::string> names;
  for (const LookupColumn& c : t.columns) names.emplace_back(c.name);
  return names;
}

}  // namespace

CriterionKind criterionKind(std::string_view clasifica) {
  const std::string name = nameKey(clasifica);
  if (name == "RETENCION") return CriterionKind::Retencion;
  if (name == "COMPROBANTE") return CriterionKind::Comprobante;
  if (name == "CUENTA") return CriterionKind::Cuenta;
  if (name == "PERIODO") return CriterionKind::Periodo;
  if (name == "PRESUPUESTO") return CriterionKind::Presupuesto;
  if (name == "TERCERO") return CriterionKind::Tercero;
  if (name == "TIPO DE INFORME") return CriterionKind::TipoInforme;
  if (name == "NIVEL") return CriterionKind::Nivel;
  // The literal passes through nameKey like the incoming name, so both sides treat the non-ASCII
  // letter alike.
  if (name == nameKey("Año")) return CriterionKind::Ano;
  if (name == "FECHA") return CriterionKind::Fecha;
  if (name == "DOCUMENTO") return CriterionKind::Documento;
  if (name == "REFERENCIA1" || name == "REFERENCIA2") return CriterionKind::Referencia;
  // A name not listed above counts as a reference dimension. A new criterion with a table of its
  // own needs a line here, or its codes are looked up in the dimension tables.
  return CriterionKind::Dimension;
}

CriterionFormWindow::CriterionFormWindow(FormContext& ctx)
    : FormProcedure(ctx, std::string(kProcedure)) {}

std::vector<std::string> CriterionFormWindow::rightsControls() const {
  return {"?QCL:DESDE", "?Button3", "?QCL:HASTA", "?Button4", "?Button2", "?Cancel"};
}

// The layout fields are all set afresh before the name is tested, so that nothing remains from an
// earlier opening on another row. The row must already be in the buffer, because its name picks
// the layout.
void CriterionFormWindow::opening() {
  buttonText_ = "...";
  entriesEnabled_ = true;
  buttonsVisible_ = true;
  hastaVisible_ = true;
  const std::string name = nameKey(row().CLASIFICA);
  if (name == "VALOR" || name == "REFERENCIA1" || name == "REFERENCIA2" || name == "NRO FACTURA") {
    buttonsVisible_ = false;
  } else if (name == "FECHA EMISION") {
    buttonText_ = "C";
    entriesEnabled_ = false;
  } else if (name == "FECHA VENCIMIENTO") {
    buttonText_ = "C";
    if (rtrim(ctx_.state.GLO.TIP_INF.str()) == "9") hastaVisible_ = false;
  } else if (name == "PRESUPUESTO" || name == "TIPO DE INFORME") {
    hastaVisible_ = false;
  }
}

bool CriterionFormWindow::visible(std::string_view control) const {
  // The rights hide a control whatever the criterion's layout shows.
  if (hiddenByRights(control)) return false;
  if (control == "?Button3") return buttonsVisible_;
  // The second button belongs to "Hasta" and needs both switches: "Presupuesto" hides "Hasta" and
  // so keeps only its first button, while "Referencia1" hides both buttons but keeps both entries.
  if (control == "?Button4") return buttonsVisible_ && hastaVisible_;
  if (control == "?QCL:HASTA" || control == "?STRING5") return hastaVisible_;
  return true;
}

bool CriterionFormWindow::enabled(std::string_view control) const {
  if (disabledByRights(control)) return false;
  if (control == "?QCL:DESDE" || control == "?QCL:HASTA") return entriesEnabled_;
  return true;
}

// The result refers into the record buffer, so assigning to it edits the row being shown; the row
// stored in the queue does not change until aceptar().
CString<21>& CriterionFormWindow::value(Bound bound) {
  QCLRow& r = ctx_.state.QCL.buffer();
  return bound == Bound::Desde ? r.DESDE : r.HASTA;
}

std::string CriterionFormWindow::shown(Bound bound) const {
  const QCLRow& r = row();
  const std::string& v = bound == Bound::Desde ? r.DESDE.str() : r.HASTA.str();
  if (kind() != CriterionKind::Fecha || blank(v)) return v;
  const std::string d = formatPicture("d6.", v);
  // A "#" in the formatted text is taken to mean that the picture could not show the value; the
  // held text is then returned unchanged, so the user still sees what the bound contains.
  return d.find('#') == std::string::npos ? d : v;
}

// Only CNS changes here. The sort key CNS1 follows in aceptar(), so turning the spin box does not
// reorder the queue.
void CriterionFormWindow::setPriority(int cns) {
  ctx_.state.QCL->CNS = cns;
}

// The first row of that name wins. When there is none, the result is a default-constructed row,
// which callers use without a separate test.
QCLRow CriterionFormWindow::otherRow(std::string_view clasifica) {
  Queue<QCLRow>& QCL = ctx_.state.QCL;
  const std::size_t at = QCL.pointer();
  const QCLRow kept = QCL.buffer();
  QCLRow found;
  for (const QCLRow& r : rowsOf(QCL)) {
    if (sameName(r.CLASIFICA, clasifica)) {
      found = r;
      break;
    }
  }
  // The position is restored first and the buffer second. The buffer holds edits not yet written
  // to the queue, and they must outlast whatever the repositioning loads into it.
  if (at != 0) QCL.get(at);
  QCL.buffer() = kept;
  return found;
}

// Looks the code up by the key of its table and, for most kinds, leaves the row found in that
// table's record. A query that fails gives no rows, so it counts as not found and the caller goes
// on to the selector.
bool CriterionFormWindow::exists(Bound bound, const std::string& v) {
  FormContext& c = ctx_;
  SqlConnection& db = c.db();
  const std::string company = c.company();
  const auto read = [&](std::string_view procedure, std::vector<KeyValue> key) {
    const LookupTable& t = *lookupTable(procedure);
    const std::vector<std::string> names = namesOf(t);
    // The same list of names builds the SELECT and labels the values read, which is what puts each
    // value into the field of its own column.
    return readRecord(c, c.records.*t.record, names,
                      "SELECT " + columnList(names) + " FROM " + std::string(t.table) + " WHERE " +
                          keyCondition(db, key));
  };
  switch (kind()) {
    case CriterionKind::Retencion:
      return read("BRWRET", {{"CPTORETEN", v}});
    case CriterionKind::Comprobante:
      return read("SLCCBTS", {{"COMPANIA", company}, {"COMPROBANTE", v}});
    case CriterionKind::Cuenta:
      return read("SLCCUE", {{"COMPANIA", company}, {"CUENTA", v}});
    case CriterionKind::Periodo:
      // A period is split by position: "202503" becomes year "2025" and month "03". A value of
      // four characters or fewer has an empty month.
      return read("SLCCPCG", {{"COMPANIA", company},
                              {"ANO", std::string(utf8Prefix(v, 4))},
                              {"MES", v.size() > 4 ? v.substr(4, 2) : std::string()}});
    case CriterionKind::Presupuesto:
      return read("SLCPGGR", {{"COMPANIA", company}, {"PRESUPUESTO", v}});
    case CriterionKind::Tercero:
      return read("SLCPRO", {{"IDTERCERO", v}});
    case CriterionKind::Nivel:
      return read("SLCNVL", {{"NIVEL", std::to_string(toLong(v))}});
    case CriterionKind::TipoInforme:
      return readRecord(
          c, c.records.IFC, {"INFORME", "TITULO"},
          "SELECT INFORME, TITULO FROM IFC WHERE " + keyCondition(db, {{"INFORME", v}}));
    case CriterionKind::Ano:
      c.state.GLO.ANO.clear();
      // A year is looked up through its month "01": "2025" exists when the company has the period
      // 2025/01.
      return read("SLCCPCG", {{"COMPANIA", company}, {"ANO", v}, {"MES", "01"}});
    case CriterionKind::Documento: {
      // A typed document must be a voucher of the type and period the form's other rows name.
      const QCLRow type = otherRow("Comprobante");
      const QCLRow period = otherRow("Periodo");
      const std::string p = (bound == Bound::Desde ? period.DESDE : period.HASTA).str();
      return !queryRows(c, "SELECT DOCUMENTO FROM MCP WHERE " +
                               keyCondition(
                                   db, {{"COMPANIA", company},
                                        {"COMPROBANTE",
                                         (bound == Bound::Desde ? type.DESDE : type.HASTA).str()},
                                        {"ANO", std::string(utf8Prefix(p, 4))},
                                        {"MES", p.size() > 4 ? p.substr(4, 2) : ""},
                                        {"DOCUMENTO", v}}))
                  .empty();
    }
    case CriterionKind::Dimension: {
      c.state.GLO.INDICE = row().CLASIFICA.str();
      const std::string indice(rtrim(c.state.GLO.INDICE.str()));
      // IND_CIA decides whether the dimension's codes are kept per company: if it is set, the
      // company is part of the key, otherwise the dimension and the code are enough. choose() must
      // make the same distinction.
      if (row().IND_CIA != 0) {
        return read("SLCDTX", {{"COMPANIA", company}, {"INDICE", indice}, {"CODIGO", v}});
      }
      return read("SLCDTS", {{"INDICE", indice}, {"CODIGO", v}});
    }
    case CriterionKind::Fecha:
      return userDate(v).has_value();
    case CriterionKind::Referencia:
      return true;
  }
  return true;
}

// The "Desde" document is sought with the "Desde" voucher type and period, and "Hasta" with
// theirs, the same pairing as in exists().
bool CriterionFormWindow::chooseDocument(Bound bound, std::string& chosen) {
  const QCLRow type = otherRow("Comprobante");
  const QCLRow period = otherRow("Periodo");
  DTOGroup DTO;
  DTO.COMPROBANTE = (bound == Bound::Desde ? type.DESDE : type.HASTA).str();
  DTO.PERIODO = (bound == Bound::Desde ? period.DESDE : period.HASTA).str();
  ctx_.flags().request = SharedFlags::kSelect;
  SlcMCP(ctx_, DTO);
  if (ctx_.flags().response != SharedFlags::kCompleted) return false;
  chosen = ctx_.records.MCH.get("DOCUMENTO");
  // The chosen number is taken from MCH, and from MCP only when MCH holds none.
  if (blank(chosen)) chosen = ctx_.records.MCP.get("DOCUMENTO");
  return true;
}

// Puts the current value into the key fields of the selector's record, runs the selector and reads
// the choice back from the same record. A choice counts only when the response is kCompleted;
// otherwise `chosen` keeps what the caller passed in.
bool CriterionFormWindow::choose(Bound bound, const std::string& v, std::string& chosen,
                                 bool button) {
  FormContext& c = ctx_;
  Records& R = c.records;
  SharedFlags& flags = c.flags();
  const std::string company = c.company();
  const auto completed = [&] { return flags.response == SharedFlags::kCompleted; };
  flags.request = SharedFlags::kSelect;
  switch (kind()) {
    case CriterionKind::Retencion:
      R.RET["CPTORETEN"] = v;
      BRWRET(c);
      if (!completed()) return false;
      chosen = R.RET.get("CPTORETEN");
      return true;
    case CriterionKind::Comprobante:
      R.CBT["COMPANIA"] = company;
      R.CBT["COMPROBANTE"] = v;
      SLCCBTS(c);
      if (!completed()) return false;
      chosen = R.CBT.get("COMPROBANTE");
      // The global voucher type follows only a choice made with the button beside "Desde"; a
      // selector opened by a mistyped code leaves it alone.
      if (button && bound == Bound::Desde) c.state.GLO.COMPROBANTE = chosen;
      return true;
    case CriterionKind::Cuenta:
      R.CUE["COMPANIA"] = company;
      R.CUE["CUENTA"] = v;
      SLCCUE(c);
      if (!completed()) return false;
      chosen = R.CUE.get("CUENTA");
      return true;
    case CriterionKind::Periodo:
      R.CPC["COMPANIA"] = company;
      R.CPC["ANO"] = std::string(utf8Prefix(v, 4));
      R.CPC["MES"] = v.size() > 4 ? v.substr(4, 2) : std::string();
      SLCCPCG(c);
      if (!completed()) return false;
      chosen = R.CPC.get("ANO") + R.CPC.get("MES");
      return true;
    case CriterionKind::Presupuesto:
      R.PGGR["COMPANIA"] = company;
      R.PGGR["PRESUPUESTO"] = v;
      SLCPGGR(c);
      if (!completed()) return false;
      chosen = R.PGGR.get("PRESUPUESTO");
      return true;
    case CriterionKind::Tercero:
      R.PRO["IDTERCERO"] = v;
      SLCPRO(c);
      if (!completed()) return false;
      chosen = R.PRO.get("IDTERCERO");
      return true;
    case CriterionKind::TipoInforme:
      R.IFC["INFORME"] = v;
      SlcIDF(c);
      if (!completed()) return false;
      chosen = R.IFC.get("INFORME");
      return true;
    case CriterionKind::Nivel:
      R.NVL["NIVEL"] = std::to_string(toLong(v));
      SLCNVL(c);
      if (!completed()) return false;
      chosen = std::to_string(toLong(R.NVL.get("NIVEL")));
      return true;
    case CriterionKind::Ano:
      SlcCPCano(c);
      if (!completed()) return false;
      // The year comes back in GLO.ANO and not in a record. On the typed path exists() has cleared
      // that field beforehand.
      chosen = rtrim(c.state.GLO.ANO.str());
      return true;
    case CriterionKind::Documento:
      return chooseDocument(bound, chosen);
    case CriterionKind::Dimension: {
      c.state.GLO.INDICE = row().CLASIFICA.str();
      Record& rec = row().IND_CIA != 0 ? R.DTX : R.DTS;
      if (row().IND_CIA != 0) rec["COMPANIA"] = company;
      rec["INDICE"] = c.state.GLO.INDICE.str();
      rec["CODIGO"] = v;
      if (row().IND_CIA != 0) {
        SLCDTX(c);
      } else {
        SLCDTS(c);
      }
      if (!completed()) return false;
      chosen = rec.get("CODIGO");
      return true;
    }
    case CriterionKind::Fecha:
    case CriterionKind::Referencia:
      break;
  }
  // No selector ran for these kinds, so the request set at the top is withdrawn; otherwise the
  // next procedure called could take it as its own.
  flags.request = SharedFlags::kNone;
  return false;
}

// Runs before keepInOrder: with both bounds already equal, the ordering step has nothing left to
// move.
void CriterionFormWindow::singleValue() {
  const CriterionKind k = kind();
  if (k == CriterionKind::Presupuesto || k == CriterionKind::TipoInforme) {
    ctx_.state.QCL->HASTA = ctx_.state.QCL->DESDE.str();
  }
}

void CriterionFormWindow::keepInOrder(Bound changed) {
  QCLRow& r = ctx_.state.QCL.buffer();
  // Day serials and level numbers are numbers: "9" comes before "10". An empty bound comes
  // before every value.
  const CriterionKind k = kind();
  const bool numeric = k == CriterionKind::Fecha || k == CriterionKind::Nivel;
  bool below = r.HASTA < r.DESDE;
  // As text "10" sorts before "9", so levels 9 to 10 would look reversed and be changed; as
  // numbers they stay. With an empty bound the text result stands: typing "5" into "Desde" beside
  // an empty "Hasta" fills "Hasta" with "5", and emptying "Hasta" empties "Desde" as well.
  if (numeric && !r.HASTA.empty() && !r.DESDE.empty()) {
    below = toReal(r.HASTA.str()) < toReal(r.DESDE.str());
  }
  if (!below) return;
  if (changed == Bound::Desde) {
    r.HASTA = r.DESDE.str();
  } else {
    r.DESDE = r.HASTA.str();
  }
}

bool CriterionFormWindow::takeTyped(Bound bound, std::string_view text) {
  CString<21>& v = value(bound);
  // The old value is saved before the typed text replaces it, because the calendar needs the
  // earlier day to open on.
  const std::string before = v.str();
  v = text;
  if (kind() == CriterionKind::Fecha && !blank(v)) {
    // A typed date must be a real date; anything else opens the calendar on the day held before.
    if (const auto d = userDate(v)) {
      v = digitsOf(*d);
    } else {
      const Date picked = ctx_.shell.utility.O_CALENDAR(static_cast<Date>(toLong(before)));
      v = digitsOf(picked);
      // Without a picked day the bound is left empty, and the two steps at the end are skipped.
      if (picked <= 0) return false;
    }
  } else if (!blank(v) && kind() != CriterionKind::Referencia) {
    // A blank entry skips this lookup and free text needs none, yet both still go through the
    // ordering below. A code that exists is kept as typed.
    const std::string typed = v.str();
    if (!exists(bound, typed)) {
      std::string chosen;
      if (!choose(bound, typed, chosen, false)) return false;
      value(bound) = chosen;
    }
  }
  singleValue();
  keepInOrder(bound);
  return true;
}

void CriterionFormWindow::lookup(Bound bound) {
  CString<21>& v = value(bound);
  switch (kind()) {
    case CriterionKind::Referencia:
      return;
    case CriterionKind::Fecha: {
      ctx_.flags().response = SharedFlags::kCompleted;
      v = digitsOf(ctx_.shell.utility.O_CALENDAR(static_cast<Date>(toLong(v.str()))));
      break;
    }
    case CriterionKind::Ano:
      // A year left without a choice keeps the one the bound held.
      ctx_.state.GLO.ANO = v.str();
      ctx_.flags().request = SharedFlags::kSelect;
      SlcCPCano(ctx_);
      value(bound) = rtrim(ctx_.state.GLO.ANO.str());
      break;
    default: {
      std::string chosen;
      // Leaving the selector without a choice keeps the bound as it was; unlike takeTyped, nothing
      // here sends the focus back.
      if (choose(bound, v.str(), chosen, true)) value(bound) = chosen;
      break;
    }
  }
  singleValue();
  keepInOrder(bound);
}

void CriterionFormWindow::takeControl(Bound bound, std::string_view text) {
  CString<21>& v = value(bound);
  // Text that is no valid date is stored as typed, even for a date criterion, and the bounds are
  // not put in order here.
  const auto d = kind() == CriterionKind::Fecha ? userDate(text) : std::nullopt;
  v = d ? digitsOf(*d) : std::string(text);
}

void CriterionFormWindow::aceptar() {
  Queue<QCLRow>& QCL = ctx_.state.QCL;
  // The sort key must be copied before put(), since the sort below orders the stored rows by CNS1.
  QCL->CNS1 = QCL->CNS;
  QCL->CLASIFICA1 = QCL->CLASIFICA.str();
  // Position 0 means that no queue row is behind the buffer, so nothing is written, but the form
  // still ends as completed. The row is written before sorting, while the position still points at
  // it.
  if (QCL.pointer() != 0) {
    QCL.put();
    QCL.sort<&QCLRow::CNS1>();
  }
  finish(SharedFlags::kCompleted);
}

void FrmClaMCH(FormContext& ctx) {
  CriterionFormWindow form(ctx);
  runWindow(form, ctx.views.criterionForm(form));
}

// The hook holds a reference to the context, which must therefore outlive it. The library state
// passed to the hook is ignored in favour of the one in the context.
CriterionForm criterionFormHook(FormContext& ctx) {
  return [&ctx](LibraryState&) { FrmClaMCH(ctx); };
}

}  // namespace brnx6

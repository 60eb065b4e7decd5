/*
 * Answers lookups for supply lines from two maps in memory, going to SQL only for a key not asked
 * before. The statements share one connection through read(), and each result is closed with
 * finish() before the next one starts. Returned references point into the maps, whose entries are
 * not erased, so they hold while the object lives.
 */
#include "reports/movement/supply_lookup.h"

#include "shell/sqlutil.h"

namespace brnx6 {

SupplyLookup::SupplyLookup(SqlConnection& db, UserInterface& ui, std::string_view company)
    : db_(db), ui_(ui), company_(rtrim(company)) {}

const SupplyState& SupplyLookup::of(std::string_view lot, std::string_view agreement) {
  lot = rtrim(lot);
  agreement = rtrim(agreement);
  // Trimming first lets "L01" and a padded "L01  " share an entry. The entry exists before the
  // queries run, so an empty or failed lookup is remembered as well.
  auto [at, added] = known_.try_emplace({std::string(lot), std::string(agreement)});
  SupplyState& found = at->second;
  if (!added) return found;
  found.ESTADO = "N";

  const std::string invoices =
      " SELECT FCT.N_FACTURA, FCT.CONCEPTO FROM FCT  WHERE FCT.COMPANIA = " +
      FNSQLFMT(db_, company_) + " AND  FCT.CONCEPTO = " + FNSQLFMT(db_, lot) +
      " ORDER BY FCT.N_FACTURA";
  if (read(invoices, invoicesUnreadable_)) {
    while (db_.next()) {
      // A blank lot can match invoices that have no concept; skipping those rows leaves it at "N".
      if (trim(db_.column(2)).empty()) continue;
      found.ESTADO = "F";
      found.N_FACTURA = db_.column(1);
      break;
    }
    db_.finish();
  }

  const std::string lots = " SELECT MLC.ANO, MLC.MES, MLC.CORTE FROM MLC  WHERE MLC.COMPANIA = " +
                           FNSQLFMT(db_, company_) +
                           " AND  MLC.CONVENIO = " + FNSQLFMT(db_, agreement) +
                           " AND  MLC.LOTE_SUMINISTRO = " + FNSQLFMT(db_, lot);
  if (read(lots, lotsUnreadable_)) {
    if (db_.next()) {
      const CString<5> ano(db_.column(1));
      const CString<3> mes(db_.column(2));
      const CString<3> corte(db_.column(3));
      found.PERIODO = ano.str() + " " + mes.str() + " " + corte.str();
    }
    db_.finish();
  }
  return found;
}

const std::string& SupplyLookup::partyName(std::string_view id) {
  id = rtrim(id);
  auto [at, added] = names_.try_emplace(std::string(id));
  // A blank id keeps an empty name and costs no query.
  if (!added || id.empty()) return at->second;
  const std::string statement =
      " SELECT PRO.RAZONSOCIAL FROM PRO  WHERE PRO.IDTERCERO = " + FNSQLFMT(db_, id);
  if (read(statement, partiesUnreadable_)) {
    if (db_.next()) at->second = rtrim(db_.column(1));
    db_.finish();
  }
  return at->second;
}

bool SupplyLookup::read(const std::string& statement, bool& unreadable) {
  // The flag is the caller's, one per table, so a failure on FCT does not stop the lookup in MLC.
  if (unreadable) return false;
  if (db_.execute(statement)) return true;
  unreadable = true;
  ui_.setClipboard(statement);
  Message m;
  m.text = std::string(rtrim(db_.lastError())) + " " + statement;
  ui_.message(m);
  return false;
}

}  // namespace brnx6

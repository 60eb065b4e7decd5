// The lookups of the sibling libraries that the criterion form calls: one searchable list over one
// table, configured per lookup.
//
//   BRWRET   withholding concepts (RET)       SLCPGGR  budgets (PGGR)
//   SLCCBTS  voucher types (CBT)              SLCPRO   third parties (PRO)
//   SLCCUE   chart of accounts (CUE)          SLCNVL   account levels (NVL)
//   SLCCPCG  accounting periods (CPC)         SLCDTX   dimension codes per company (DTX)
//                                             SLCDTS   dimension codes of all companies (DTS)
//
// A lookup follows the selection protocol: called with the request 4 it opens on the row whose key
// its record holds (or the first row after it), restricted to the signed-on company where the
// table has a company and, for the dimension codes, to the dimension named in GLO.INDICE. Typing
// narrows the list to the rows whose shown texts contain what was typed, whatever its case (the
// rows are read once, when the lookup opens, so the typed text never reaches SQL); choosing a row
// leaves it in the record with the response 1, closing without a choice answers 2. The values of
// the restrictions reach SQL as literals.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "windows/form_context.h"

namespace brnx6 {

struct LookupColumn {
  std::string_view name;     // column of the table ("CUENTA")
  std::string_view heading;  // shown above it; empty: read into the record, not shown
  int width = 0;             // of the list column, in characters
  bool numeric = false;      // compared and searched as a number
};

struct LookupTable {
  std::string_view procedure;         // "SLCCUE"
  std::string_view caption;           // the window's caption
  std::string_view table;             // "CUE"
  Record Records::*record;            // where the key is primed and the choice left
  bool company = false;               // restricted to COMPANIA = GLO.CIAUSR
  bool dimension = false;             // restricted to INDICE = GLO.INDICE
  std::vector<std::string_view> key;  // the key columns, also the list's order
  std::vector<LookupColumn> columns;  // every column read, the key's among them
};

// The lookup of a sibling library by its procedure name ("SLCCUE"); null for another name.
const LookupTable* lookupTable(std::string_view procedure);

class SelectionWindow {
 public:
  SelectionWindow(FormContext& ctx, const LookupTable& table);

  const LookupTable& table() const { return table_; }
  // The caption, with the dimension's name for the dimension codes.
  std::string caption() const;

  // Takes the request, answers nothing yet (response 0) and lists the rows, positioned on the
  // key the record holds. A statement the database refuses is shown and the list stays empty.
  bool open(ShellWindow* window);
  bool isOpen() const { return open_; }
  void close() { open_ = false; }

  // The shown columns, and the rows as the list shows them (one text per shown column).
  std::vector<LookupColumn> shownColumns() const;
  std::size_t rowCount() const { return rows_.size(); }
  std::vector<std::string> shownRow(std::size_t row) const;
  // The value of a column (any column read) of a row.
  std::string value(std::size_t row, std::string_view column) const;

  // The highlighted row, 0-based; none when the list is empty.
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t highlighted() const { return highlighted_; }
  void highlight(std::size_t row);

  // The typed search text: the list shows the rows that contain it and highlights the first.
  void search(std::string_view text);
  const std::string& searchText() const { return search_; }

  // Enter or a double click: the highlighted row goes into the record, the response is 1 and the
  // window ends. Without a highlighted row nothing happens.
  void select();
  // Esc or the close box: the response is 2 and the window ends; the record keeps its key.
  void cancel();
  bool done() const { return done_; }

 private:
  std::string statement() const;
  void position();
  const std::vector<std::string>& row(std::size_t shown) const { return all_[rows_[shown]]; }

  FormContext& ctx_;
  const LookupTable& table_;
  std::vector<std::string> columns_;
  std::vector<std::vector<std::string>> all_;
  std::vector<std::size_t> rows_;  // the rows of all_ that the list shows
  std::size_t highlighted_ = kNone;
  std::string search_;
  bool open_ = false;
  bool done_ = false;
};

// The lookups as procedures, each run through the views.
void BRWRET(FormContext& ctx);
void SLCCBTS(FormContext& ctx);
void SLCCUE(FormContext& ctx);
void SLCCPCG(FormContext& ctx);
void SLCPGGR(FormContext& ctx);
void SLCPRO(FormContext& ctx);
void SLCNVL(FormContext& ctx);
void SLCDTX(FormContext& ctx);
void SLCDTS(FormContext& ctx);

// Runs the lookup of `table` through the views.
void runLookup(FormContext& ctx, const LookupTable& table);

}  // namespace brnx6

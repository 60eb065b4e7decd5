// The product's utility operations that the procedure shell and the windows call: the rights
// check, the per-procedure and per-control rights reads, the help text, the rights-definition
// dialog and the calendar.
//
// Rights live in three tables of the company's database: SPU (a user's rights on a procedure of an
// application; a user without a row may not run it), SPR (per procedure: IND_CONTROL "1" when
// per-control rights apply) and SCC (per procedure, control and user group: NOEJEC and VER). They
// are read through the read-only accounting connection. Only the rights-definition dialog writes,
// and only SPR and SCC, through a connection of its own (shell/rights_writer.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/dates.h"
#include "runtime/queue.h"
#include "runtime/sql/connection.h"
#include "runtime/text.h"
#include "runtime/ui.h"
#include "shell/globals.h"

namespace brnx6 {

// The control rights list ZULQUEUECTL: the controls of a procedure subject to per-control rights.
struct ZULQUEUECTLRow {
  String<41> NOMBRECONTROL;  // "?Button2"
  static const FieldList<ZULQUEUECTLRow>& fields();
};

// The field list ZULQUEUECMP offered to the rights definition.
struct ZULQUEUECMPRow {
  String<41> NOMBRECAMPO;
  String<41> ARCHIVO;
  static const FieldList<ZULQUEUECMPRow>& fields();
};

// The operations are virtual so that a caller can stand a recording or answering layer in front
// of them; the shell calls nothing else.
class Utility {
 public:
  Utility(Zul& zul, UserInterface& ui) : ZUL(zul), ui_(ui) {}
  virtual ~Utility() = default;
  Utility(const Utility&) = delete;
  Utility& operator=(const Utility&) = delete;

  // The company's database, read-only; null until the host has signed a user on, and then every
  // rights check answers no.
  void setAccounting(SqlConnection* db) { accounting_ = db; }

  // The database the rights-definition dialog writes SPR and SCC to, usually the company's own
  // database; empty: the dialog only shows the rights. A deployment may name a database role
  // that holds only those two tables.
  void setRightsDatabase(std::string uri) { rightsUri_ = std::move(uri); }

  // The folder of the help texts, one file per help key ("Brnx6_WinClaMCH.txt"), UTF-8.
  void setHelpFolder(std::filesystem::path folder) { helpFolder_ = std::move(folder); }

  // True when the user may run the procedure of the application, that is, when the user has a
  // row in SPU for it; ZUL.A_ADI, A_MOD, A_BOR and A_VERONLY then hold its rights (0 each
  // otherwise). A refusal, a missing database or a failed read answers false and tells the user
  // in a message box.
  virtual bool O_VERIFI(std::string_view user, std::string_view application,
                        std::string_view procedure);

  // One character: "1" when per-control rights apply to the procedure, blank when it has no row.
  // A failed read is shown and answers "1", so that each control's rights are asked for.
  virtual std::string LEERSPR(std::string_view application, std::string_view procedure);

  // Two characters, SCCNOEJEC and SCCVER, of the control for the user group; blanks when there is
  // no row. A failed read is shown and answers "1D": the control is disabled (fails closed).
  virtual std::string LEERSCC(std::string_view application, std::string_view procedure,
                              std::string_view control, std::string_view group);

  // Shows the help text of the key (help folder, key + ".txt"); a key that is not a plain file
  // name or has no text is said so in a message box.
  virtual void O_TRAERTF(std::string_view helpKey, std::string_view application,
                         std::string_view library, std::string_view procedure);

  // The rights-definition dialog for ZUL.PROCESO: the per-procedure flag and, per user group,
  // the rights of the controls in the list. When the user holds the right to run "ZUL045" and
  // saves, the changes are written to SPR and SCC; rows of controls outside the list are kept.
  virtual void ZUL045(Queue<ZULQUEUECTLRow>& controls, Queue<ZULQUEUECMPRow>& fields);

  // The calendar opened on `start`; the day picked, or `start` when none is picked.
  virtual Date O_CALENDAR(Date start);

  Zul& ZUL;

 private:
  struct SpuRow {
    bool found = false;
    bool failed = false;
    std::uint8_t rights[4] = {0, 0, 0, 0};
    std::string error;
  };
  SpuRow readSpu(std::string_view user, std::string_view application, std::string_view procedure);
  void showError(std::string_view text);

  UserInterface& ui_;
  SqlConnection* accounting_ = nullptr;
  std::string rightsUri_;
  std::filesystem::path helpFolder_;
};

}  // namespace brnx6

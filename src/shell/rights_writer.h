// The one writer of the library besides its own files: the rights-definition dialog saving the
// per-procedure flag (SPR) and the per-control rights (SCC) of one procedure.
//
// It opens a connection of its own, never the accounting connection, and offers nothing but these
// two changes, each written as one transaction. On SQLite the connection itself refuses any change
// to another table or to the database's structure, so not even a fault in this code could write
// accounting data through it; on PostgreSQL the same holds when the rights database is named with
// a role that may write only SPR and SCC.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/sql/connection.h"
#include "runtime/ui.h"

struct sqlite3;

namespace brnx6 {

class RightsWriter {
 public:
  // Opens the database named by `uri` for writing the rights tables. The database must exist
  // (it is never created) and hold SPR and SCC. Throws SqlError when it cannot.
  explicit RightsWriter(std::string_view uri);

  // Sets IND_CONTROL of the procedure's SPR row, adding the row when there is none.
  bool setPerControl(std::string_view application, std::string_view procedure, bool perControl);

  // Replaces the SCC rows of the procedure for the listed controls with `rights`: rows of other
  // controls stay, and a right whose NOEJEC and VER are both blank is not written (the control is
  // not restricted). False, with nothing changed, when the database refuses.
  bool replaceControlRights(std::string_view application, std::string_view procedure,
                            const std::vector<std::string>& controls,
                            const std::vector<ControlRight>& rights);

  const std::string& lastError() const { return error_; }

  // Makes a SQLite connection refuse every change except rows of SPR and SCC: no other table, no
  // change of structure, no attached database, no pragma.
  static void restrictToRightsTables(sqlite3* db);

 private:
  bool runTransaction(const std::string& statements);

  std::unique_ptr<WritableConnection> db_;
  std::string error_;
};

}  // namespace brnx6
